#include "engine/math/Vector.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

Vector2 Rotate(Vector2 v, float degrees) {
  // Most transforms are not turned: every world position under them comes through here.
  if (degrees == 0.0f) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float AngleDegrees(Vector2 v) { return std::atan2(v.y, v.x) / kDegToRad; }

}  // namespace engine
