#pragma once
// Base of everything a canvas draws (Image, Text). A graphic has a colour, a tint that a
// Button cross-fades on top of it (multiplied, on the unscaled clock, so the colour itself is
// never touched by tinting) and a raycast-target flag that decides whether it catches the
// pointer. Graphics draw and catch the pointer only under an enabled canvas, in hierarchy
// order; see UiSystem.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class IRenderDevice;
class RectTransform;

class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  // Fades the tint to target over duration seconds of unscaled time (0: at once).
  void CrossFadeColor(Color target, float duration);
  Color TintColor() const;
  // Colour as drawn: colour times tint, alpha times the enclosing canvas groups' alpha.
  Color DrawColor(float groupAlpha) const;

  RectTransform* Rect();

  // Draws in screen pixels; groupAlpha is the enclosing canvas groups' combined alpha.
  virtual void DrawUi(IRenderDevice& device, float groupAlpha) = 0;

  void Awake() override;

 private:
  Color _color = Color::White();
  bool _raycastTarget = true;
  RectTransform* _rect = nullptr;
  Color _tintFrom = Color::White();
  Color _tintTo = Color::White();
  float _tintStart = 0.0f;  //!< unscaled time the fade began
  float _tintDuration = 0.0f;
};

}  // namespace engine
