// Sprite factories: shared immutable shapes; the common ones are single instances.
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

// Negative lengths become 0, so MakeDraw need not check them. No upper limit is applied here, as
// the box size is not known yet.
Sprite::Sprite(SpriteShape shape, float cornerRadius, float thickness)
    : _shape(shape), _cornerRadius(std::max(0.0f, cornerRadius)), _thickness(std::max(0.0f, thickness)) {}

std::shared_ptr<const Sprite> Sprite::Rect() {
  // Built on the first call and shared by later ones, which works because callers get only a const
  // sprite.
  static const auto kRect = std::make_shared<const Sprite>(SpriteShape::Rect, 0.0f, 0.0f);
  return kRect;
}

std::shared_ptr<const Sprite> Sprite::RoundedBox(float cornerRadius) {
  return std::make_shared<const Sprite>(SpriteShape::RoundedBox, cornerRadius, 0.0f);
}

std::shared_ptr<const Sprite> Sprite::Circle() {
  static const auto kCircle = std::make_shared<const Sprite>(SpriteShape::Circle, 0.0f, 0.0f);
  return kCircle;
}

std::shared_ptr<const Sprite> Sprite::Ring(float thickness) {
  return std::make_shared<const Sprite>(SpriteShape::Ring, 0.0f, thickness);
}

std::shared_ptr<const Sprite> Sprite::Glow() {
  static const auto kGlow = std::make_shared<const Sprite>(SpriteShape::Glow, 0.0f, 0.0f);
  return kGlow;
}

// The size is already in pixels and is passed on as it is; only the sprite's own lengths are
// converted. A corner radius of 0.25 at 64 pixels per unit becomes 16 pixels. Rotation, flips,
// sorting order and name keep their defaults for the caller to fill in.
ShapeDraw Sprite::MakeDraw(Vector2 center, Vector2 size, float pixelsPerUnit, Color color) const {
  ShapeDraw draw;
  draw.shape = _shape;
  draw.center = center;
  draw.size = size;
  draw.cornerRadius = _cornerRadius * pixelsPerUnit;
  draw.thickness = _thickness * pixelsPerUnit;
  draw.color = color;
  draw.hasGradient = _hasGradient;
  draw.gradientTop = _gradientTop;
  draw.gradientBottom = _gradientBottom;
  return draw;
}

std::shared_ptr<const Sprite> Sprite::WithGradient(Color top, Color bottom) const {
  // The change goes into a copy, since this sprite may be the shared instance that Rect, Circle or
  // Glow hands out.
  auto copy = std::make_shared<Sprite>(*this);
  copy->_hasGradient = true;
  copy->_gradientTop = top;
  copy->_gradientBottom = bottom;
  return copy;
}

}  // namespace engine
