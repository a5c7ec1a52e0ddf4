// Per-frame collection, culling and ordering of world renderers, screen passes, GUI pass.
// Every draw call into a component or pass is guarded so one fault never blanks a frame.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"

namespace engine {
namespace {

// Extents are half sizes, so two boxes meet on an axis when their centres are no further apart
// than the sum of their extents. Touching edges count as overlap, and z plays no part.
bool Overlaps(const Bounds& a, const Bounds& b) {
  const Vector2 d = a.center - b.center;
  return std::abs(d.x) <= a.extents.x + b.extents.x && std::abs(d.y) <= a.extents.y + b.extents.y;
}

bool Usable(const Component& c) { return c.IsActiveAndEnabled() && !c.IsDestroyed(); }

}  // namespace

// Both steps capture this, so their ids are kept for the destructor to remove them.
Renderer::Renderer(Engine& engine) : _engine(engine) {
  _renderStep = engine.AddFrameStep(
      FramePhase::Render, [this] { RenderFrame(); }, "Renderer.Render");
  _guiStep = engine.AddFrameStep(
      FramePhase::Gui, [this] { GuiFrame(); }, "Renderer.Gui");
}

Renderer::~Renderer() {
  // Clearing the back-pointers stops a component that outlives the renderer from unregistering
  // itself from a dead object.
  for (RenderComponent* c : _components) c->_renderer = nullptr;
  for (Camera* c : _cameras) c->_renderer = nullptr;
  _engine.RemoveFrameStep(_renderStep);
  _engine.RemoveFrameStep(_guiStep);
}

Renderer& Renderer::Current() { return Engine::Current().Subsystem<Renderer>(); }

Renderer::ScreenPassId Renderer::AddScreenPass(int order, std::function<void(IRenderDevice&)> draw) {
  // Ids come from a counter rather than from the position in the list, because a later insertion
  // or removal shifts the other passes.
  const ScreenPassId id = _nextPassId++;
  // Keep the list sorted: insert after every pass of the same or lower order.
  auto at = std::upper_bound(_screenPasses.begin(), _screenPasses.end(), order,
                             [](int o, const ScreenPass& p) { return o < p.order; });
  _screenPasses.insert(at, ScreenPass{id, order, std::move(draw)});
  return id;
}

void Renderer::RemoveScreenPass(ScreenPassId id) {
  std::erase_if(_screenPasses, [id](const ScreenPass& p) { return p.id == id; });
}

// The slot must be read before the push, when the list size is still the index the component is
// about to get. Unregister relies on the slot matching the position.
void Renderer::Register(RenderComponent& component) {
  component._renderer = this;
  component._sequence = _nextSequence++;
  component._slot = _components.size();
  _components.push_back(&component);
}

// The list's order means nothing (drawing sorts by a total order), so the last entry fills
// the hole: a scene unloading thousands of sprites pays nothing per sprite for the list.
void Renderer::Unregister(RenderComponent& component) {
  // The component must be registered, since its slot is used unchecked. If it is itself the last
  // entry, it is written over itself and then popped.
  RenderComponent* last = _components.back();
  _components[component._slot] = last;
  last->_slot = component._slot;
  _components.pop_back();
  // The list is filled only while world components are being drawn, so this drops a component that
  // goes away during that loop and would otherwise leave a dangling pointer.
  if (!_visible.empty()) {
    std::erase_if(_visible, [&component](const Visible& v) { return v.component == &component; });
  }
  component._renderer = nullptr;
}

void Renderer::Register(Camera& camera) {
  camera._renderer = this;
  camera._sequence = _nextSequence++;
  _cameras.push_back(&camera);
}

void Renderer::Unregister(Camera& camera) {
  // Erasing keeps the order of the remaining cameras, which decides the camera picked when several
  // qualify.
  std::erase(_cameras, &camera);
  camera._renderer = nullptr;
}

Camera* Renderer::MainCamera() const {
  for (Camera* c : _cameras) {
    if (Usable(*c) && c->GetGameObject()->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

Camera* Renderer::RenderingCamera() const {
  if (Camera* main = MainCamera()) return main;
  for (Camera* c : _cameras) {
    if (Usable(*c)) return c;
  }
  return nullptr;
}

// Fills the list with the usable components in view, in drawing order. With order and z written as
// pairs, (0, 5), (0, 1) and (1, 9) draw in that sequence: the order decides first, then the larger
// z. Sequence numbers are unique, so ties cannot come out differently between frames.
void Renderer::CollectVisible(const Camera& camera, std::vector<Visible>& out) const {
  out.clear();
  const Bounds view = camera.ViewBounds();
  for (RenderComponent* c : _components) {
    if (!Usable(*c)) continue;
    Bounds b;
    // Only a component that reports bounds can be culled; when it returns false, b is not looked
    // at.
    if (c->CullingBounds(b) && !Overlaps(b, view)) continue;
    out.push_back({c->_sortingOrder, c->GetTransform()->Position().z, c->_sequence, c});
  }
  std::sort(out.begin(), out.end(), [](const Visible& a, const Visible& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
}

std::vector<RenderComponent*> Renderer::VisibleInOrder() const {
  // A local list keeps this query from disturbing the one RenderFrame walks.
  std::vector<Visible> visible;
  if (const Camera* camera = RenderingCamera()) CollectVisible(*camera, visible);
  std::vector<RenderComponent*> out;
  out.reserve(visible.size());
  for (const Visible& v : visible) out.push_back(v.component);
  return out;
}

// Draws the world and the screen passes but leaves the device frame open, because GuiFrame adds
// the GUI and ends it. Without a usable camera the frame still begins, in black, and the screen
// passes still run.
void Renderer::RenderFrame() {
  _frameBegun = false;
  if (!_device) return;
  const Camera* camera = RenderingCamera();
  _device->BeginFrame(camera ? camera->BackgroundColor() : Color::Black());
  _frameBegun = true;
  if (camera) {
    CollectVisible(*camera, _visible);
    // Drawing may destroy nothing, but guard each component like every other engine call.
    for (std::size_t i = 0; i < _visible.size(); ++i) {
      RenderComponent* c = _visible[i].component;
      CallCatching([c](std::string_view what) { Log::Error(c->Name() + ": " + std::string(what)); },
                   [&] { c->Draw(*_device, *camera); });
    }
    _visible.clear();
  }
  for (std::size_t i = 0; i < _screenPasses.size(); ++i) {
    CallCatching([](std::string_view what) { Log::Error("screen pass: " + std::string(what)); },
                 [&] { _screenPasses[i].draw(*_device); });
  }
}

void Renderer::RecordGui(GuiDraw command) { _gui.push_back(std::move(command)); }

void Renderer::GuiFrame() {
  // Cleared before the broadcast rather than after drawing, so the commands stay readable until
  // the next GUI phase.
  _gui.clear();
  _engine.BroadcastOnGUI();
  // EndFrame must pair with a BeginFrame, so nothing is sent when the render phase began no frame.
  if (!_device || !_frameBegun) return;
  _device->DrawGui(_gui);
  _device->EndFrame();
  _frameBegun = false;
}

}  // namespace engine
