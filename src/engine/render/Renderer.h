#pragma once
// The per-engine drawing subsystem (engine.Subsystem<Renderer>()). In FramePhase::Render it
// begins a device frame cleared to the main camera's background, draws the visible world
// render components in sorting order, then the screen passes (UI canvases) by ascending
// order. In FramePhase::Gui it clears the GUI command list, sends OnGUI to every component
// (Gui::Box / Gui::Label record into the list), hands the list to the device and ends the
// device frame. Without a device nothing is drawn but OnGUI still runs, so GUI code is
// testable with a bare Engine (create the Renderer with engine.Subsystem<Renderer>()).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/IRenderDevice.h"

namespace engine {

class Camera;
class Engine;
class RenderComponent;

class Renderer {
 public:
  using ScreenPassId = std::uint32_t;

  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The current engine's renderer (created on first use).
  static Renderer& Current();

  // Not owned; nullptr draws nothing.
  void SetDevice(IRenderDevice* device) { _device = device; }
  IRenderDevice* Device() const { return _device; }

  // A screen-space pass drawn after the world, lower order first (equal orders in the order
  // added). The callback draws in screen pixels through the device. Remove it before
  // whatever it captures dies.
  ScreenPassId AddScreenPass(int order, std::function<void(IRenderDevice&)> draw);
  void RemoveScreenPass(ScreenPassId id);

  Camera* MainCamera() const;
  // The camera the world is drawn with: the main camera, else the first active one.
  Camera* RenderingCamera() const;
  // The world components the next frame would draw, in drawing order.
  std::vector<RenderComponent*> VisibleInOrder() const;

  // GUI commands recorded by OnGUI this frame (valid after the Gui phase until the next one).
  const std::vector<GuiDraw>& GuiCommands() const { return _gui; }
  void RecordGui(GuiDraw command);

  // Registration, called by the components themselves.
  void Register(RenderComponent& component);
  void Unregister(RenderComponent& component);
  void Register(Camera& camera);
  void Unregister(Camera& camera);

 private:
  struct ScreenPass {
    ScreenPassId id;
    int order;
    std::function<void(IRenderDevice&)> draw;
  };

  void RenderFrame();
  void GuiFrame();
  // A visible component with its draw-order key, worked out once per frame rather than at
  // every comparison of the sort (its world z walks the parent chain).
  struct Visible {
    int sortingOrder;
    float z;
    std::uint64_t sequence;
    RenderComponent* component;
  };
  void CollectVisible(const Camera& camera, std::vector<Visible>& out) const;

  Engine& _engine;
  IRenderDevice* _device = nullptr;
  std::vector<RenderComponent*> _components;  //!< in no particular order: drawing sorts
  std::vector<Camera*> _cameras;
  std::vector<ScreenPass> _screenPasses;
  std::vector<Visible> _visible;  //!< reused every frame
  std::vector<GuiDraw> _gui;
  std::uint64_t _nextSequence = 1;
  ScreenPassId _nextPassId = 1;
  std::uint32_t _renderStep = 0;
  std::uint32_t _guiStep = 0;
  bool _frameBegun = false;
};

}  // namespace engine
