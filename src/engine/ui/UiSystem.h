#pragma once
// Per-engine canvas registry: fits every canvas to the screen, draws them as a screen-space
// pass after the world, and answers which graphic is top-most under a screen point.
// Draw order: canvases by ascending SortingOrder (then registration order); inside a canvas
// depth first in hierarchy order, so later siblings and children cover earlier ones. Objects
// inactive in the hierarchy are skipped with their subtree; canvas groups multiply alpha
// down the tree and a group that does not block raycasts hides its subtree from hit tests.
// A canvas nested under another canvas draws as part of its parent.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Canvas;
class Engine;
class Graphic;
class IRenderDevice;
class Renderer;
class Transform;

class UiSystem {
 public:
  static constexpr int kScreenPassOrder = 100;

  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Root canvases, in drawing order. The list is reused: valid until the next call.
  const std::vector<Canvas*>& CanvasesInOrder();

  // Fits canvases to the current screen size and re-bases their elements (Input phase, every
  // frame; the event system repeats it before a raycast).
  void RefreshCanvases();
  void Draw(IRenderDevice& device);
  // The top-most raycast-target graphic containing the point, or nullptr.
  Graphic* Raycast(Vector2 screenPoint);

 private:
  // Depth first in drawing order; visit(Graphic&, const CanvasGroup::Effect&). Allocates
  // nothing, so the per-frame layout pass stays free of allocations.
  template <class Visit>
  static void Walk(Transform& transform, CanvasGroup::Effect inherited, Visit& visit);
  static bool IsNested(const Canvas& canvas);

  struct Entry {
    Canvas* canvas;
    std::uint64_t sequence;
  };
  Renderer* _renderer = nullptr;
  std::uint32_t _pass = 0;
  std::vector<Entry> _canvases;
  std::vector<Entry> _sorted;     //!< scratch of CanvasesInOrder
  std::vector<Canvas*> _ordered;  //!< result of CanvasesInOrder
  std::uint64_t _nextSequence = 1;
};

}  // namespace engine
