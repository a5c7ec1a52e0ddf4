#pragma once
// The one pointer of the UI: the mouse button / primary touch of engine/input (with
// multi-touch off a second finger never reaches it). Every Input phase, after the input state
// is updated, it raycasts the canvases (UiSystem::Raycast) and delivers, in this order:
// - on press: enter (if the pointer is over a new handler), then down to the nearest handler
//   on or above the hit graphic; the selection is cleared unless the press lands on the
//   selected object (a Button then selects itself);
// - while held: exit / enter as the pointer leaves and re-enters handlers;
// - on release: up to the handler that got the down (wherever the pointer is now, as long as
//   it is still alive), click to it only if the pointer is still over it, then exit.
// Touch semantics: nothing is "hovered" while no finger is down.
#include "engine/core/WeakRef.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Graphic;

class EventSystem {
 public:
  explicit EventSystem(Engine& engine);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The running engine's event system, or null when no engine is running.
  static EventSystem* Current();

  GameObject* CurrentSelected() const { return _selected.Get(); }
  void SetSelected(GameObject* object) { _selected = object; }
  // The object of the handler holding the current press, or null.
  GameObject* PressedObject() const;
  // The top-most raycast-target graphic under a screen point, or null.
  Graphic* RaycastAt(Vector2 screenPoint) const;

  // Delivers this frame's pointer events; the engine runs it in the Input phase.
  void Process();

 private:
  static Component* HandlerFor(Graphic* graphic);
  static PointerHandler* AsHandler(Component* component);
  void MoveTo(Component* handler);

  Engine& _engine;
  WeakRef<GameObject> _selected;
  WeakRef<Component> _pressed;
  WeakRef<Component> _hovered;
  PointerEventData _data;
};

}  // namespace engine
