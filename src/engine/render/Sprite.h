#pragma once
// A sprite is a generated shape, not an image: rectangle, rounded box, circle, ring or soft
// glow, optionally with a vertical two-colour gradient. Sprites are immutable and shared
// (like sprite assets); renderers hold them by shared pointer. Lengths are world units.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/IRenderDevice.h"

namespace engine {

class Sprite {
 public:
  static std::shared_ptr<const Sprite> Rect();
  // cornerRadius in world units; a radius above half the box's side is clamped when drawn.
  static std::shared_ptr<const Sprite> RoundedBox(float cornerRadius);
  static std::shared_ptr<const Sprite> Circle();
  // An outline circle whose line is `thickness` world units wide.
  static std::shared_ptr<const Sprite> Ring(float thickness);
  // A radial soft light, opaque in the middle fading to nothing at the edge.
  static std::shared_ptr<const Sprite> Glow();

  // The same shape with a gradient from `top` to `bottom` (multiplied by the renderer colour).
  std::shared_ptr<const Sprite> WithGradient(Color top, Color bottom) const;

  // A device draw of this sprite centred at `center` with `size` (screen pixels), its lengths
  // converted at `pixelsPerUnit` (world renderers pass the camera's; a UI canvas passes its
  // reference scale). Used by SpriteRenderer and by the UI canvas's images.
  ShapeDraw MakeDraw(Vector2 center, Vector2 size, float pixelsPerUnit, Color color) const;

  SpriteShape Shape() const { return _shape; }
  float CornerRadius() const { return _cornerRadius; }
  float Thickness() const { return _thickness; }
  bool HasGradient() const { return _hasGradient; }
  Color GradientTop() const { return _gradientTop; }
  Color GradientBottom() const { return _gradientBottom; }

  Sprite(SpriteShape shape, float cornerRadius, float thickness);

 private:
  SpriteShape _shape;
  float _cornerRadius;
  float _thickness;
  bool _hasGradient = false;
  Color _gradientTop = Color::White();
  Color _gradientBottom = Color::White();
};

}  // namespace engine
