#pragma once
// Text in the world, anchored at its transform's position. Font size and outline width are in
// reference pixels at 100 pixels per world unit (the game's reference layout), so a 40-pixel
// label occupies 0.4 world units of height whatever the screen; the transform's scale scales
// it. Rich text: see TextLayout. The layout is cached, so a steady label draws without
// allocating.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"

namespace engine {

class TextMesh : public RenderComponent {
 public:
  static constexpr float kReferencePixelsPerUnit = 100.0f;

  TextMesh() = default;
  explicit TextMesh(std::string text) : _text(std::move(text)) {}

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  Color OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(Color color) { _outlineColor = color; }
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float width) { _outlineWidth = width; }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }
  TextAnchor Anchor() const { return _anchor; }
  void SetAnchor(TextAnchor anchor) { _anchor = anchor; }

  bool CullingBounds(engine::Bounds& out) const override;
  void Draw(IRenderDevice& device, const Camera& camera) override;

 private:
  std::string _text;
  Color _color = Color::White();
  Color _outlineColor = Color::Clear();
  float _outlineWidth = 0;
  float _fontSize = 36;
  bool _bold = false;
  TextAnchor _anchor = TextAnchor::MiddleCenter;
  TextLayout _layout;  //!< re-measured only when the text or its pixel size changes
};

}  // namespace engine
