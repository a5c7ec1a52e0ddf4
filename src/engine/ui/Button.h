#pragma once
// A pressable UI element. It tints its target graphic by state with a colour-tint block:
// Disabled when not interactable (its own flag or any enclosing canvas group's), else Pressed
// while held with the pointer over it, else Selected when it is the event system's selected
// object (a press selects it, a press elsewhere deselects it), else Highlighted while the
// pointer is over it, else Normal.
// Streams (synchronous, main thread; they complete when the button is destroyed):
// - OnPointerDown / OnPointerUp: every press and release the event system delivers to it,
//   interactable or not (filter them yourself if needed);
// - OnClick: a release over the button that was pressed on it, only while interactable and
//   active.
#include "engine/async/Observable.h"
#include "engine/async/Subject.h"
#include "engine/async/Unit.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Button : public Component, public PointerHandler {
 public:
  ~Button() override;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Own flag and every enclosing canvas group allow interaction.
  bool IsInteractable() const;
  // What the canvas groups enclosing the button amount to.
  CanvasGroup::Effect GroupEffect() const { return _groups.EffectOn(*this); }
  // Defaults to the Graphic on the button's object.
  Graphic* TargetGraphic() const { return _targetGraphic; }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);

  Observable<Unit> OnClick() const { return _onClick.AsObservable(); }
  Observable<Unit> OnPointerDown() const { return _onPointerDown.AsObservable(); }
  Observable<Unit> OnPointerUp() const { return _onPointerUp.AsObservable(); }

  SelectionState CurrentSelectionState() const;

  void HandlePointerEnter(const PointerEventData& data) override;
  void HandlePointerExit(const PointerEventData& data) override;
  void HandlePointerDown(const PointerEventData& data) override;
  void HandlePointerUp(const PointerEventData& data) override;
  void HandlePointerClick(const PointerEventData& data) override;

  // Re-applies the tint if the state changed (also run every frame, so changes of enclosing
  // canvas groups and of the selection show).
  void EvaluateState(bool instant = false);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Color TintFor(SelectionState state) const;

  bool _interactable = true;
  Graphic* _targetGraphic = nullptr;
  ColorBlock _colors;
  bool _pointerInside = false;
  bool _pointerDown = false;
  bool _hasAppliedState = false;
  SelectionState _appliedState = SelectionState::Normal;
  mutable CanvasGroup::Chain _groups;  //!< asked at every state evaluation
  Subject<Unit> _onClick;
  Subject<Unit> _onPointerDown;
  Subject<Unit> _onPointerUp;
};

}  // namespace engine
