#pragma once
// A UI picture: a generated sprite shape (engine/render Sprite; none means a plain rectangle)
// filling the element's rectangle, in the graphic's colour. A Filled image shows only a part
// of the rectangle, FillAmount (0..1) of it, cut horizontally or vertically from FillOrigin
// (0 = left/bottom, 1 = right/top), which is how bars and gauges are drawn. Corner radius and
// ring thickness of the sprite are in canvas units.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin == 0 ? 0 : 1; }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

  void DrawUi(IRenderDevice& device, float groupAlpha) override;

 private:
  std::shared_ptr<const Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  float _fillAmount = 1.0f;
};

}  // namespace engine
