#pragma once
// UI text laid out inside the element's rectangle by the render module's text layout, so the
// rich size tag (<size=80%>…</size>), line breaks, alignment and outline behave exactly as
// world text does. Font size and outline width are canvas units: they scale with the canvas
// and with the element's own scale (a label grows with its button). Rotation is not applied
// to text. With wrapping on, a line wider than the rectangle breaks at its last space that
// fits (a single word too wide stays whole); wrapping measures the text as plain text, so it is
// meant for labels without size tags. The layout is cached, so a steady label draws without
// allocating.
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  Color OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(Color color) { _outlineColor = color; }
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float width) { _outlineWidth = width; }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap) { _wrap = wrap; }

  void DrawUi(IRenderDevice& device, float groupAlpha) override;

  // text with a line break put in at the last space before each line would grow wider than
  // maxWidth pixels.
  static std::string WrapWords(IRenderDevice& device, std::string_view text, float fontSize, bool bold, float maxWidth);

 private:
  std::string _text;
  float _fontSize = 32.0f;
  bool _bold = false;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  Color _outlineColor = Color::Clear();
  float _outlineWidth = 0.0f;
  float _lineSpacing = 1.0f;
  bool _wrap = false;
  // The wrapped form of _text and what it was made for; remade only when one of those changes.
  std::string _wrapped;
  std::string _wrappedSource;
  float _wrappedWidth = -1.0f;
  float _wrappedFontSize = 0.0f;
  bool _wrappedBold = false;
  const IRenderDevice* _wrappedDevice = nullptr;
  TextLayout _layout;  //!< re-measured only when the text or its pixel size changes
};

}  // namespace engine
