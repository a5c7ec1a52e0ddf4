#pragma once
// Rich-text parsing and line layout shared by world text (TextMesh) and the UI canvas text.
// Markup understood: <size=80%>…</size> (percent of the base size) and <size=40>…</size>
// (pixels), nestable. Anything else that looks like a tag — unknown names, bad values, a
// stray </size> — is kept as literal text, so a label never silently loses characters.
// Lines break at '\n' only; runs of one line share a baseline.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/TextAnchor.h"

namespace engine {

struct TextSpan {
  std::string text;
  float scale = 1.0f;     //!< relative to the base font size (percent tags)
  float absoluteSize = 0;  //!< pixels when a pixel tag set it, else 0
  bool operator==(const TextSpan&) const = default;
};

struct TextStyle {
  float fontSize = 32;  //!< pixels
  bool bold = false;
  Color color = Color::White();
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  //!< pixels
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1.0f;  //!< multiple of the natural line height
};

class TextLayout {
 public:
  // Lines of spans, markup removed. An empty text gives one empty line.
  static std::vector<std::vector<TextSpan>> Parse(std::string_view richText);

  // Runs placed so the block's anchor (per style.anchor) sits at anchorPoint (screen pixels).
  static std::vector<TextRunDraw> Layout(IRenderDevice& device, std::string_view richText, const TextStyle& style,
                                         Vector2 anchorPoint);
  // Runs aligned inside a box given by its min corner and size (screen pixels).
  static std::vector<TextRunDraw> LayoutInBox(IRenderDevice& device, std::string_view richText,
                                              const TextStyle& style, Vector2 boxMin, Vector2 boxSize);
  // Width and height of the whole block.
  static Vector2 Measure(IRenderDevice& device, std::string_view richText, const TextStyle& style);
};

}  // namespace engine
