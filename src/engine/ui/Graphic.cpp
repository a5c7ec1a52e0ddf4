/*
 * Gives a graphic its time-based tint and its final drawing colour; the tint is computed on demand
 * from the fade's start time, so nothing has to run each frame.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
float Now() {
  const Engine* engine = Engine::TryCurrent();
  return engine == nullptr ? 0.0f : engine->UnscaledTime();
}
}  // namespace

void Graphic::Awake() { Rect(); }

RectTransform* Graphic::Rect() {
  if (_rect == nullptr) {
    _rect = GetComponent<RectTransform>();
    if (_rect == nullptr) _rect = &GetGameObject()->AddComponent<RectTransform>();
  }
  return _rect;
}

void Graphic::CrossFadeColor(Color target, float duration) {
  // Must be read before the other fade fields change: an interrupted fade then continues from the
  // tint currently shown instead of jumping.
  _tintFrom = TintColor();
  _tintTo = target;
  _tintStart = Now();
  _tintDuration = duration > 0.0f ? duration : 0.0f;
}

Color Graphic::TintColor() const {
  // Also keeps the division below from a zero duration.
  if (_tintDuration <= 0.0f) return _tintTo;
  return Lerp(_tintFrom, _tintTo, (Now() - _tintStart) / _tintDuration);
}

Color Graphic::DrawColor(float groupAlpha) const {
  const Color tint = TintColor();
  return {_color.r * tint.r, _color.g * tint.g, _color.b * tint.b, _color.a * tint.a * groupAlpha};
}

}  // namespace engine
