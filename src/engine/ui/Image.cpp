/*
 * Turns the element's local rectangle, cut down by the fill, into one shape in screen pixels and
 * hands it to the render device with the sprite's styling and the tinted colour.
 */
#include "engine/ui/Image.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::DrawUi(IRenderDevice& device, float groupAlpha) {
  UiRect rect = Rect()->Rect();
  if (_type == ImageType::Filled) {
    if (_fillAmount <= 0.0f) return;
    if (_fillMethod == FillMethod::Horizontal) {
      const float full = rect.size.x;
      rect.size.x = full * _fillAmount;
      // Filling from the far side moves the start by the part cut off: width 200 at fill 0.25
      // leaves 50, shifted by 150.
      if (_fillOrigin == 1) rect.min.x += full - rect.size.x;
    } else {
      const float full = rect.size.y;
      rect.size.y = full * _fillAmount;
      if (_fillOrigin == 1) rect.min.y += full - rect.size.y;
    }
  }
  const Transform* transform = GetTransform();
  const Vector2 origin = transform->TransformPoint(Vector3(rect.min.x, rect.min.y)).XY();
  // The two edges are taken as world vectors, so their lengths give the scaled size and their half
  // sum leads to the centre, even when rotated.
  const Vector2 right = transform->TransformPoint(Vector3(rect.min.x + rect.size.x, rect.min.y)).XY() - origin;
  const Vector2 up = transform->TransformPoint(Vector3(rect.min.x, rect.min.y + rect.size.y)).XY() - origin;
  const Vector3 scale = transform->LossyScale();

  ShapeDraw draw;
  draw.shape = _sprite ? _sprite->Shape() : SpriteShape::Rect;
  draw.center = origin + (right + up) * 0.5f;
  draw.size = {right.Magnitude(), up.Magnitude()};
  // An edge of zero length has no direction to measure.
  draw.rotationDegrees = right.SqrMagnitude() > 0.0f ? AngleDegrees(right) : 0.0f;
  if (_sprite) {
    // Uses the magnitude, so a vertically mirrored element does not get a negative radius or
    // thickness.
    const float pixelsPerUnit = scale.y < 0.0f ? -scale.y : scale.y;
    draw.cornerRadius = _sprite->CornerRadius() * pixelsPerUnit;
    draw.thickness = _sprite->Thickness() * pixelsPerUnit;
    draw.hasGradient = _sprite->HasGradient();
    draw.gradientTop = _sprite->GradientTop();
    draw.gradientBottom = _sprite->GradientBottom();
  }
  draw.color = DrawColor(groupAlpha);
  draw.name = Name();
  device.DrawShape(draw);
}

}  // namespace engine
