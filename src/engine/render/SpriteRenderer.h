#pragma once
// Draws a generated Sprite at its transform: centred on the position, Size() world units
// scaled by the transform's lossy scale, rotated by its z angle, tinted by the colour (alpha
// included). Size behaves like a sliced sprite: a rounded box's corner radius stays in world
// units when the size changes. No sprite, no drawing.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public RenderComponent {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite, Vector2 size = Vector2::One(),
                          Color color = Color::White());

  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size) { _size = size; }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }

  // World-space axis-aligned bounds of the drawn box (rotation included).
  engine::Bounds Bounds() const;

  bool CullingBounds(engine::Bounds& out) const override;
  void Draw(IRenderDevice& device, const Camera& camera) override;

 private:
  std::shared_ptr<const Sprite> _sprite;
  Vector2 _size = Vector2::One();
  Color _color = Color::White();
  bool _flipX = false;
  bool _flipY = false;
};

}  // namespace engine
