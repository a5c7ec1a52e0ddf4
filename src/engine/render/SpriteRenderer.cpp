// World sprite to device shape: position, lossy scale and z rotation to screen pixels.
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::shared_ptr<const Sprite> sprite, Vector2 size, Color color)
    : _sprite(std::move(sprite)), _size(size), _color(color) {}

// Half extents of the upright box that encloses the rotated one. A 2 by 1 box has halves 1 and
// 0.5; turned by 90 degrees, the cosine is about 0 and the sine 1, giving 0.5 and 1. Absolute
// values keep the extents positive for mirrored scales and for any angle.
engine::Bounds SpriteRenderer::Bounds() const {
  const Transform* t = GetTransform();
  const Vector3 p = t->Position();
  const Vector3 s = t->LossyScale();
  const float hw = std::abs(_size.x * s.x) * 0.5f;
  const float hh = std::abs(_size.y * s.y) * 0.5f;
  const float radians = t->EulerZ() * 3.14159265f / 180.0f;
  const float c = std::abs(std::cos(radians)), sn = std::abs(std::sin(radians));
  return {{p.x, p.y}, {hw * c + hh * sn, hw * sn + hh * c}};
}

bool SpriteRenderer::CullingBounds(engine::Bounds& out) const {
  out = Bounds();
  return true;
}

void SpriteRenderer::Draw(IRenderDevice& device, const Camera& camera) {
  if (!_sprite) return;
  const Transform* t = GetTransform();
  const Vector3 s = t->LossyScale();
  const float ppu = camera.PixelsPerUnit();
  const Vector3 center = camera.WorldToScreenPoint(t->Position());
  // Corner radius and ring thickness are single lengths, so under uneven scale they follow the
  // smaller axis: at scale (3, 1) the box gets three times wider while its corners keep their
  // radius.
  const float scale = std::min(std::abs(s.x), std::abs(s.y));
  ShapeDraw draw = _sprite->MakeDraw(
      {center.x, center.y}, {std::abs(_size.x * s.x) * ppu, std::abs(_size.y * s.y) * ppu}, ppu * scale, _color);
  draw.rotationDegrees = t->EulerZ();
  // A negative scale mirrors the sprite like a flip does.
  draw.flipX = _flipX != (s.x < 0);
  // Comparing with != makes two mirrorings cancel: a set flip on a negative scale draws unflipped.
  draw.flipY = _flipY != (s.y < 0);
  draw.sortingOrder = SortingOrder();
  draw.name = GetGameObject()->Name();
  device.DrawShape(draw);
}

}  // namespace engine
