/*
 * Draws a label by converting its canvas-unit sizes to pixels and passing the text to the layout,
 * which yields one run per DrawText call. DrawUi reads the rectangle and scale anew on each call.
 * With wrapping on, WrapWords puts in the line breaks first, and its result is kept together with
 * the inputs it came from.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::DrawUi(IRenderDevice& device, float groupAlpha) {
  if (_text.empty()) return;
  const Bounds box = Rect()->WorldBounds();
  // The absolute value keeps sizes positive on a mirrored element. At scale 0.5 a font size of 32
  // is drawn at 16 pixels.
  const float pixelsPerUnit = std::fabs(GetTransform()->LossyScale().y);
  const Color color = DrawColor(groupAlpha);

  TextStyle style;
  style.fontSize = _fontSize * pixelsPerUnit;
  if (style.fontSize <= 0.0f) return;
  style.bold = _bold;
  style.color = color;
  style.outlineColor = _outlineColor.WithAlpha(_outlineColor.a * color.a);
  style.outlineWidth = _outlineWidth * pixelsPerUnit;
  style.anchor = _alignment;
  style.lineSpacing = _lineSpacing;
  const std::string* text = &_text;
  if (_wrap) {
    const float width = box.Size().x;
    // Colour, alignment and line spacing are not compared because they do not move a break.
    if (_wrappedSource != _text || _wrappedWidth != width || _wrappedFontSize != style.fontSize ||
        _wrappedBold != _bold || _wrappedDevice != &device) {
      _wrapped = WrapWords(device, _text, style.fontSize, _bold, width);
      _wrappedSource = _text;
      _wrappedWidth = width;
      _wrappedFontSize = style.fontSize;
      _wrappedBold = _bold;
      _wrappedDevice = &device;
    }
    text = &_wrapped;
  }
  for (const TextRunDraw& run : _layout.ArrangeInBox(device, *text, style, box.Min(), box.Size())) {
    device.DrawText(run);
  }
}

std::string Text::WrapWords(IRenderDevice& device, std::string_view text, float fontSize, bool bold, float maxWidth) {
  std::string wrapped;
  std::string line;
  std::string candidate;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const std::string_view word = text.substr(start, end - start);
    candidate = line;
    if (!candidate.empty()) candidate += ' ';
    candidate += word;
    // With room for five equal characters, "aa bb cc" becomes "aa bb", then "cc". The empty-line
    // test keeps an overlong word from leaving a blank line before it.
    if (!line.empty() && device.MeasureText(candidate, fontSize, bold).width > maxWidth) {
      wrapped += line;
      wrapped += '\n';
      line = word;
    } else {
      line = candidate;
    }
    if (end == text.size() || text[end] == '\n') {
      wrapped += line;
      line.clear();
      if (end == text.size()) break;
      wrapped += '\n';
    }
    start = end + 1;
  }
  return wrapped;
}

}  // namespace engine
