// Nothing happens on frames without a press, hold or release. Otherwise hover, press,
// release and click are decided from raycasts at the pointer's current position, and the
// pressed handler is checked again after each call: a handler may destroy or deactivate it.
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem::EventSystem(Engine& engine) : _engine(engine) {
  // Requests the input system before adding the step; Process only looks it up and returns if
  // there is none.
  engine.Subsystem<InputSystem>();
  engine.AddFrameStep(
      FramePhase::Input, [this] { Process(); }, "ui events");
}

EventSystem* EventSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine == nullptr ? nullptr : &engine->Subsystem<EventSystem>();
}

GameObject* EventSystem::PressedObject() const {
  Component* pressed = _pressed.Get();
  return pressed == nullptr ? nullptr : pressed->GetGameObject();
}

Graphic* EventSystem::RaycastAt(Vector2 screenPoint) const {
  UiSystem* ui = _engine.FindSubsystem<UiSystem>();
  return ui == nullptr ? nullptr : ui->Raycast(screenPoint);
}

PointerHandler* EventSystem::AsHandler(Component* component) {
  // PointerHandler is not related to Component by inheritance, so only a dynamic cast can cross
  // from one to the other.
  return component == nullptr ? nullptr : dynamic_cast<PointerHandler*>(component);
}

Component* EventSystem::HandlerFor(Graphic* graphic) {
  if (graphic == nullptr) return nullptr;
  for (const Transform* t = graphic->GetTransform(); t != nullptr; t = t->Parent()) {
    const GameObject* object = t->GetGameObject();
    for (int i = 0; i < object->ComponentCount(); ++i) {
      Component* component = object->GetComponentAt(i);
      // A disabled or inactive handler is passed over and the climb goes on, so a press on a label
      // inside a button reaches the button.
      if (AsHandler(component) != nullptr && component->IsActiveAndEnabled()) return component;
    }
  }
  return nullptr;
}

// Sends exit to the old handler before enter to the new one, and nothing when they are the same. A
// null handler just ends the hover.
void EventSystem::MoveTo(Component* handler) {
  Component* current = _hovered.Get();
  if (current == handler) return;
  if (PointerHandler* old = AsHandler(current); old != nullptr && current->IsActiveAndEnabled()) {
    old->HandlePointerExit(_data);
  }
  _hovered = handler;
  if (PointerHandler* now = AsHandler(handler)) now->HandlePointerEnter(_data);
}

void EventSystem::Process() {
  const InputSystem* input = _engine.FindSubsystem<InputSystem>();
  if (input == nullptr) return;
  const bool down = input->GetMouseButtonDown(0);
  const bool held = input->GetMouseButton(0);
  const bool up = input->GetMouseButtonUp(0);
  if (!down && !held && !up) return;

  // Refits the canvases first so that the raycast below works with the current screen size.
  if (UiSystem* ui = _engine.FindSubsystem<UiSystem>()) ui->RefreshCanvases();
  _data.position = input->MousePosition();
  Component* under = HandlerFor(RaycastAt(_data.position));

  if (down) {
    _data.pressPosition = _data.position;
    MoveTo(under);
    // Clears the selection before the down is delivered, so that the pressed handler can select
    // itself without being undone here.
    if (_selected.Get() != (under == nullptr ? nullptr : under->GetGameObject())) _selected.Reset();
    _pressed = under;
    // A handler may destroy or deactivate things; look everything up again afterwards.
    if (PointerHandler* handler = AsHandler(under)) handler->HandlePointerDown(_data);
  } else if (held) {
    MoveTo(under);
  }

  // Tested apart from down and held, so a press and release that arrive in the same frame still
  // deliver down, up and click.
  if (up) {
    Component* pressed = _pressed.Get();
    // Forgets the press before the handlers run: PressedObject already returns null during up and
    // click.
    _pressed.Reset();
    if (pressed != nullptr && pressed->IsActiveAndEnabled()) {
      AsHandler(pressed)->HandlePointerUp(_data);
      // Casts again because the up handler may have changed what lies under the pointer. The
      // comparison comes before pressed is used again.
      Component* nowUnder = HandlerFor(RaycastAt(_data.position));
      if (nowUnder == pressed && pressed->IsActiveAndEnabled()) AsHandler(pressed)->HandlePointerClick(_data);
    }
    MoveTo(nullptr);
  }
}

}  // namespace engine
