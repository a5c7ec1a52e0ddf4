// Size-tag parser and line layout; measurement comes from the device so headless and SDL
// lay out with their own metrics through the same code. Spans are contiguous ranges of the
// source (markup only ever ends a span), so the parser reports offsets and nothing is copied.
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine {
namespace {

// An absolute size above 0 is in pixels and wins over the scale; 0 means the scale applies.
struct ParsedSize {
  float scale = 1.0f;
  float absolute = 0;
};

// Parses the value of a size tag: "80%" or "40" (pixels). Empty optional when malformed.
std::optional<ParsedSize> ParseSizeValue(std::string_view value) {
  if (value.empty()) return std::nullopt;
  const bool percent = value.back() == '%';
  if (percent) value.remove_suffix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The number must use up the whole value, so "40px" is malformed, and so is a negative size. The
  // caller then leaves the tag in the text as literal characters.
  if (error != std::errc() || end != value.data() + value.size() || number < 0) return std::nullopt;
  if (percent) return ParsedSize{number / 100.0f, 0};
  return ParsedSize{1.0f, number};
}

}  // namespace

// onSpan(offset, length, scale, absolute) for each non-empty span; onLine() at each '\n'.
template <class OnSpan, class OnLine>
void TextLayout::ParseSpans(std::string_view text, std::vector<SizeValue>& stack, OnSpan onSpan, OnLine onLine) {
  // The stack belongs to the caller so that its storage can be reused; clearing it drops sizes
  // left open by an earlier text.
  stack.clear();
  std::size_t spanStart = 0;
  std::size_t spanLength = 0;
  auto currentSize = [&] { return stack.empty() ? SizeValue{} : stack.back(); };
  // Reports the pending span with the size on top of the stack. It therefore has to run before
  // each push or pop, or the text before a tag would take the size that follows it.
  auto flush = [&] {
    if (spanLength == 0) return;
    const SizeValue s = currentSize();
    onSpan(spanStart, spanLength, s.scale, s.absolute);
    spanLength = 0;
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // A line break ends the span but leaves the stack alone, so an open size tag carries on into
    // the next line.
    if (c == '\n') {
      flush();
      onLine();
      ++i;
      continue;
    }
    if (c == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        // A closing tag with no open size is not markup and falls through to the literal case.
        if (tag == "/size" && !stack.empty()) {
          flush();
          stack.pop_back();
          i = close + 1;
          continue;
        }
        if (tag.starts_with("size=")) {
          if (auto parsed = ParseSizeValue(tag.substr(5))) {
            flush();
            SizeValue value{parsed->scale, parsed->absolute};
            // Percent sizes nest: 50% inside 80% is 40% of the base.
            if (value.absolute == 0) {
              // Inside an absolute size, a percentage becomes absolute too: 50% within 40 pixels
              // is stored as 20 pixels with scale 1.
              const SizeValue outer = currentSize();
              value.absolute = outer.absolute > 0 ? outer.absolute * value.scale : 0;
              value.scale = outer.absolute > 0 ? 1.0f : outer.scale * value.scale;
            }
            stack.push_back(value);
            i = close + 1;
            continue;
          }
        }
      }
    }
    // Literal character: it always directly follows the span's previous one.
    if (spanLength == 0) spanStart = i;
    // Only this one character is taken, even when it is a '<' that began no valid tag. The scan
    // resumes right after it, so in "<<size=40>" the first '<' is text and the tag behind it still
    // counts.
    ++spanLength;
    ++i;
  }
  // The last span has no line break or tag after it to end it.
  flush();
}

std::vector<std::vector<TextSpan>> TextLayout::Parse(std::string_view text) {
  // Starting with one line means empty text yields one empty line, and a trailing line break
  // yields an empty last line. The spans copy their characters, so the result does not depend on
  // the source text staying alive.
  std::vector<std::vector<TextSpan>> lines(1);
  std::vector<SizeValue> stack;
  ParseSpans(
      text, stack,
      [&](std::size_t offset, std::size_t length, float scale, float absolute) {
        lines.back().push_back({std::string(text.substr(offset, length)), scale, absolute});
      },
      [&] { lines.emplace_back(); });
  return lines;
}

// Measures the text into runs and lines, or keeps the previous result when device, size, weight
// and text are unchanged. Colour, outline, anchor and line spacing are left out of the check
// because they do not affect these measurements and are applied afresh on each arrangement. A new
// style field that changes the metrics must be added here.
void TextLayout::Prepare(IRenderDevice& device, std::string_view richText, const TextStyle& style) {
  if (_measured && _device == &device && _fontSize == style.fontSize && _bold == style.bold && richText == _source)
    return;
  // The layout keeps its own copy because runs store offsets into it and the arranged draws view
  // its characters.
  _source.assign(richText);
  _device = &device;
  _fontSize = style.fontSize;
  _bold = style.bold;
  _runs.clear();
  _lines.clear();

  // An empty line still takes the height of the base size.
  const TextMetrics base = device.MeasureText("", style.fontSize, style.bold);
  // A line records the index of its first run, so its runs must be appended before the next line
  // starts. Its height begins at the base metrics, which smaller text cannot reduce.
  auto startLine = [&] { _lines.push_back({_runs.size(), 0, 0, base.ascent, base.descent}); };
  startLine();
  const std::string_view source = _source;
  ParseSpans(
      source, _sizeStack,
      [&](std::size_t offset, std::size_t length, float scale, float absolute) {
        const float size = absolute > 0 ? absolute : style.fontSize * scale;
        const TextMetrics m = device.MeasureText(source.substr(offset, length), size, style.bold);
        Line& line = _lines.back();
        line.width += m.width;
        // Ascent and descent grow separately, so runs of different sizes share one baseline and
        // the tallest sets the room above it.
        line.ascent = std::max(line.ascent, m.ascent);
        line.descent = std::max(line.descent, m.descent);
        ++line.runCount;
        _runs.push_back({offset, length, size, m.width});
      },
      startLine);
  _measured = true;
}

float TextLayout::BlockWidth() const {
  float width = 0;
  for (const Line& line : _lines) width = std::max(width, line.width);
  return width;
}

float TextLayout::BlockHeight(float lineSpacing) const {
  float height = 0;
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    const float h = _lines[i].ascent + _lines[i].descent;
    height += i + 1 < _lines.size() ? h * lineSpacing : h;
  }
  return height;
}

// Turns the measured lines into draws, working down from the top; y points up, so it decreases.
// Prepare must have run, and source must be the text it measured, as the runs are offsets into it.
void TextLayout::Place(std::string_view source, const TextStyle& style, float left, float top, float boxWidth) {
  _draws.clear();
  const float fx = HorizontalFactor(style.anchor);
  float y = top;
  for (const Line& line : _lines) {
    const float baseline = y - line.ascent;
    float x = left + (boxWidth - line.width) * fx;
    for (std::size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const Run& run = _runs[r];
      TextRunDraw draw;
      draw.text = source.substr(run.offset, run.length);
      draw.baselineLeft = {x, baseline};
      draw.fontSize = run.fontSize;
      draw.bold = style.bold;
      draw.color = style.color;
      draw.outlineColor = style.outlineColor;
      draw.outlineWidth = style.outlineWidth;
      _draws.push_back(draw);
      x += run.width;
    }
    y -= (line.ascent + line.descent) * style.lineSpacing;
  }
}

// The block's own width serves as the box, so shorter lines align against the longest. The
// returned draws view this layout's storage and hold only until it is arranged again or destroyed.
const std::vector<TextRunDraw>& TextLayout::Arrange(IRenderDevice& device, std::string_view richText,
                                                    const TextStyle& style, Vector2 anchorPoint) {
  Prepare(device, richText, style);
  const float width = BlockWidth();
  const float height = BlockHeight(style.lineSpacing);
  const float left = anchorPoint.x - width * HorizontalFactor(style.anchor);
  // An upper anchor puts the top at the point, a lower one a full block height above it; a middle
  // anchor with a block 40 high starts 20 above.
  const float top = anchorPoint.y + height * (1.0f - VerticalFactor(style.anchor));
  Place(_source, style, left, top, width);
  return _draws;
}

const std::vector<TextRunDraw>& TextLayout::ArrangeInBox(IRenderDevice& device, std::string_view richText,
                                                         const TextStyle& style, Vector2 boxMin, Vector2 boxSize) {
  Prepare(device, richText, style);
  const float height = BlockHeight(style.lineSpacing);
  const float fy = VerticalFactor(style.anchor);
  // Top of the block: flush with the box top (fy 1), centred (0.5) or flush with the bottom (0).
  const float top = boxMin.y + height + (boxSize.y - height) * fy;
  // With a box from y 10 to 110 and a block 40 high, the top is 110, 80 or 50 for upper, middle
  // and lower anchors.
  Place(_source, style, boxMin.x, top, boxSize.x);
  return _draws;
}

// Needs the same text that was arranged, and gives the draws away, leaving this layout without
// them. The result is valid only as long as the caller's text.
std::vector<TextRunDraw> TextLayout::DrawsViewing(std::string_view richText) {
  // Same offsets, so the runs can view the caller's text instead of this temporary copy.
  for (TextRunDraw& draw : _draws) {
    draw.text = richText.substr(static_cast<std::size_t>(draw.text.data() - _source.data()), draw.text.size());
  }
  return std::move(_draws);
}

// Works on a local layout, so nothing is cached between calls. The size is that of the whole
// block, whatever the anchor.
Vector2 TextLayout::Measure(IRenderDevice& device, std::string_view richText, const TextStyle& style) {
  TextLayout layout;
  layout.Prepare(device, richText, style);
  return {layout.BlockWidth(), layout.BlockHeight(style.lineSpacing)};
}

std::vector<TextRunDraw> TextLayout::Layout(IRenderDevice& device, std::string_view richText, const TextStyle& style,
                                            Vector2 anchorPoint) {
  TextLayout layout;
  layout.Arrange(device, richText, style, anchorPoint);
  // The local layout and its copy of the text die on return, so the draws must first be pointed at
  // the caller's characters.
  return layout.DrawsViewing(richText);
}

std::vector<TextRunDraw> TextLayout::LayoutInBox(IRenderDevice& device, std::string_view richText,
                                                 const TextStyle& style, Vector2 boxMin, Vector2 boxSize) {
  TextLayout layout;
  layout.ArrangeInBox(device, richText, style, boxMin, boxSize);
  return layout.DrawsViewing(richText);
}

}  // namespace engine
