// Size-tag parser and line layout; measurement comes from the device so headless and SDL
// lay out with their own metrics through the same code.
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine {
namespace {

struct SizeValue {
  float scale = 1.0f;
  float absolute = 0;
};

// Parses the value of a size tag: "80%" or "40" (pixels). Empty optional when malformed.
std::optional<SizeValue> ParseSizeValue(std::string_view value) {
  if (value.empty()) return std::nullopt;
  const bool percent = value.back() == '%';
  if (percent) value.remove_suffix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number < 0) return std::nullopt;
  if (percent) return SizeValue{number / 100.0f, 0};
  return SizeValue{1.0f, number};
}

struct Line {
  std::vector<TextSpan> spans;
};

struct PlacedRun {
  TextSpan span;
  float fontSize;
  TextMetrics metrics;
};

struct MeasuredLine {
  std::vector<PlacedRun> runs;
  float width = 0;
  float ascent = 0;
  float descent = 0;
};

std::vector<MeasuredLine> MeasureLines(IRenderDevice& device, std::string_view richText, const TextStyle& style) {
  std::vector<MeasuredLine> lines;
  for (auto& spans : TextLayout::Parse(richText)) {
    MeasuredLine line;
    // An empty line still takes the height of the base size.
    const TextMetrics base = device.MeasureText("", style.fontSize, style.bold);
    line.ascent = base.ascent;
    line.descent = base.descent;
    for (auto& span : spans) {
      const float size = span.absoluteSize > 0 ? span.absoluteSize : style.fontSize * span.scale;
      const TextMetrics m = device.MeasureText(span.text, size, style.bold);
      line.width += m.width;
      line.ascent = std::max(line.ascent, m.ascent);
      line.descent = std::max(line.descent, m.descent);
      line.runs.push_back({std::move(span), size, m});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

float BlockHeight(const std::vector<MeasuredLine>& lines, float lineSpacing) {
  float height = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float h = lines[i].ascent + lines[i].descent;
    height += i + 1 < lines.size() ? h * lineSpacing : h;
  }
  return height;
}

// Places lines inside a box whose top-left is (left, top); each line aligned horizontally by fx.
std::vector<TextRunDraw> Place(const std::vector<MeasuredLine>& lines, const TextStyle& style, float left, float top,
                               float boxWidth) {
  std::vector<TextRunDraw> runs;
  const float fx = HorizontalFactor(style.anchor);
  float y = top;
  for (const auto& line : lines) {
    const float baseline = y - line.ascent;
    float x = left + (boxWidth - line.width) * fx;
    for (const auto& run : line.runs) {
      if (!run.span.text.empty()) {
        TextRunDraw draw;
        draw.text = run.span.text;
        draw.baselineLeft = {x, baseline};
        draw.fontSize = run.fontSize;
        draw.bold = style.bold;
        draw.color = style.color;
        draw.outlineColor = style.outlineColor;
        draw.outlineWidth = style.outlineWidth;
        runs.push_back(std::move(draw));
      }
      x += run.metrics.width;
    }
    y -= (line.ascent + line.descent) * style.lineSpacing;
  }
  return runs;
}

}  // namespace

std::vector<std::vector<TextSpan>> TextLayout::Parse(std::string_view text) {
  std::vector<std::vector<TextSpan>> lines(1);
  std::vector<SizeValue> stack;
  std::string current;
  auto currentSize = [&] { return stack.empty() ? SizeValue{} : stack.back(); };
  auto flush = [&] {
    if (current.empty()) return;
    const SizeValue s = currentSize();
    lines.back().push_back({std::move(current), s.scale, s.absolute});
    current.clear();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      flush();
      lines.emplace_back();
      ++i;
      continue;
    }
    if (c == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag == "/size" && !stack.empty()) {
          flush();
          stack.pop_back();
          i = close + 1;
          continue;
        }
        if (tag.starts_with("size=")) {
          if (auto value = ParseSizeValue(tag.substr(5))) {
            flush();
            // Percent sizes nest: 50% inside 80% is 40% of the base.
            if (value->absolute == 0) {
              const SizeValue outer = currentSize();
              value->absolute = outer.absolute > 0 ? outer.absolute * value->scale : 0;
              value->scale = outer.absolute > 0 ? 1.0f : outer.scale * value->scale;
            }
            stack.push_back(*value);
            i = close + 1;
            continue;
          }
        }
      }
    }
    current.push_back(c);
    ++i;
  }
  flush();
  return lines;
}

Vector2 TextLayout::Measure(IRenderDevice& device, std::string_view richText, const TextStyle& style) {
  const auto lines = MeasureLines(device, richText, style);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, line.width);
  return {width, BlockHeight(lines, style.lineSpacing)};
}

std::vector<TextRunDraw> TextLayout::Layout(IRenderDevice& device, std::string_view richText, const TextStyle& style,
                                            Vector2 anchorPoint) {
  const auto lines = MeasureLines(device, richText, style);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, line.width);
  const float height = BlockHeight(lines, style.lineSpacing);
  const float left = anchorPoint.x - width * HorizontalFactor(style.anchor);
  const float top = anchorPoint.y + height * (1.0f - VerticalFactor(style.anchor));
  return Place(lines, style, left, top, width);
}

std::vector<TextRunDraw> TextLayout::LayoutInBox(IRenderDevice& device, std::string_view richText,
                                                 const TextStyle& style, Vector2 boxMin, Vector2 boxSize) {
  const auto lines = MeasureLines(device, richText, style);
  const float height = BlockHeight(lines, style.lineSpacing);
  const float fy = VerticalFactor(style.anchor);
  // Top of the block: flush with the box top (fy 1), centred (0.5) or flush with the bottom (0).
  const float top = boxMin.y + height + (boxSize.y - height) * fy;
  return Place(lines, style, boxMin.x, top, boxSize.x);
}

}  // namespace engine
