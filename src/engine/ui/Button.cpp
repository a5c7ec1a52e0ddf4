/*
 * Turns pointer events, selection and group state into one visual state, and tints a target
 * graphic to match. Handlers and setters change flags and then call EvaluateState, which starts a
 * colour fade only when the resulting state differs from the last applied one. Update repeats that
 * check each frame, so changes made elsewhere, such as a new selection, also show. Down, up and
 * click are passed on to subscribers through streams that complete on destruction.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

Button::~Button() = default;

void Button::Awake() {
  if (_targetGraphic == nullptr) _targetGraphic = GetComponent<Graphic>();
}

void Button::SetInteractable(bool interactable) {
  _interactable = interactable;
  EvaluateState();
}

bool Button::IsInteractable() const { return _interactable && GroupEffect().interactable; }

void Button::SetTargetGraphic(Graphic* graphic) {
  _targetGraphic = graphic;
  // Forgetting the applied state forces a tint even if the state is unchanged, since the new
  // graphic has not received it yet.
  _hasAppliedState = false;
  EvaluateState(true);
}

void Button::SetColors(const ColorBlock& colors) {
  _colors = colors;
  _hasAppliedState = false;
  EvaluateState();
}

// The order of the tests is the priority: a selected button under the pointer shows Selected, not
// Highlighted. A press shows only while the pointer is inside, so dragging off a held button drops
// the pressed look and returning restores it.
SelectionState Button::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  const Engine* engine = Engine::TryCurrent();
  const EventSystem* events = engine == nullptr ? nullptr : engine->FindSubsystem<EventSystem>();
  if (events != nullptr && events->CurrentSelected() == GetGameObject()) return SelectionState::Selected;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Button::TintFor(SelectionState state) const {
  Color color = _colors.normalColor;
  switch (state) {
    case SelectionState::Normal:
      color = _colors.normalColor;
      break;
    case SelectionState::Highlighted:
      color = _colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      color = _colors.pressedColor;
      break;
    case SelectionState::Selected:
      color = _colors.selectedColor;
      break;
    case SelectionState::Disabled:
      color = _colors.disabledColor;
      break;
  }
  const float m = _colors.colorMultiplier;
  // The multiplier scales alpha as well as the colour channels.
  return {color.r * m, color.g * m, color.b * m, color.a * m};
}

void Button::EvaluateState(bool instant) {
  if (_targetGraphic == nullptr) _targetGraphic = GetComponent<Graphic>();  // the image may come later
  if (_targetGraphic == nullptr) return;
  const SelectionState state = CurrentSelectionState();
  if (_hasAppliedState && state == _appliedState) return;
  // The first tint after a reset is immediate; later changes fade over fadeDuration.
  _targetGraphic->CrossFadeColor(TintFor(state), instant || !_hasAppliedState ? 0.0f : _colors.fadeDuration);
  _appliedState = state;
  _hasAppliedState = true;
}

void Button::OnEnable() { EvaluateState(true); }

void Button::OnDisable() {
  // Pointer flags are cleared so that a button disabled while held does not come back pressed.
  _pointerDown = false;
  _pointerInside = false;
  if (_targetGraphic != nullptr) _targetGraphic->CrossFadeColor(_colors.normalColor, 0.0f);
  _hasAppliedState = false;
}

void Button::Update() { EvaluateState(); }

void Button::OnDestroy() {
  _onClick.OnCompleted();
  _onPointerDown.OnCompleted();
  _onPointerUp.OnCompleted();
}

void Button::HandlePointerEnter(const PointerEventData&) {
  _pointerInside = true;
  EvaluateState();
}

void Button::HandlePointerExit(const PointerEventData&) {
  _pointerInside = false;
  EvaluateState();
}

void Button::HandlePointerDown(const PointerEventData&) {
  if (IsInteractable()) {
    // Selection happens before EvaluateState, so the tint is chosen with this button already
    // selected.
    if (Engine* engine = Engine::TryCurrent()) engine->Subsystem<EventSystem>().SetSelected(GetGameObject());
  }
  _pointerDown = true;
  EvaluateState();
  _onPointerDown.OnNext(Unit{});
}

void Button::HandlePointerUp(const PointerEventData&) {
  _pointerDown = false;
  EvaluateState();
  _onPointerUp.OnNext(Unit{});
}

void Button::HandlePointerClick(const PointerEventData&) {
  // Only clicks are gated here; down and up are published even when the button is not
  // interactable.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  _onClick.OnNext(Unit{});
}

}  // namespace engine
