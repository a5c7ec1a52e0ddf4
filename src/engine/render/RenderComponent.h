#pragma once
// Base of everything the Renderer draws in the world (sprites, world text). A render
// component registers itself with the engine's Renderer when constructed and leaves when
// destroyed; each frame the Renderer draws the active and enabled ones whose bounds meet the
// camera's view, by ascending sorting order, then farther z first, then creation order.
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;
class IRenderDevice;
class Renderer;

class RenderComponent : public Component {
 public:
  RenderComponent();
  ~RenderComponent() override;

  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // World-space bounds for culling; false when the component cannot tell (always drawn).
  virtual bool CullingBounds(engine::Bounds& out) const = 0;
  // Draws into the device in screen pixels, using the camera for the world-to-screen mapping.
  virtual void Draw(IRenderDevice& device, const Camera& camera) = 0;

 private:
  friend class Renderer;
  Renderer* _renderer = nullptr;  //!< cleared by the Renderer if it goes first
  std::uint64_t _sequence = 0;    //!< creation order, the last tie-breaker
  std::size_t _slot = 0;          //!< index in the Renderer's list while registered
  int _sortingOrder = 0;
};

}  // namespace engine
