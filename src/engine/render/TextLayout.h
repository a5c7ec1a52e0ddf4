#pragma once
// Rich-text parsing and line layout shared by world text (TextMesh) and the UI canvas text.
// Markup understood: <size=80%>…</size> (percent of the base size) and <size=40>…</size>
// (pixels), nestable. Anything else that looks like a tag — unknown names, bad values, a
// stray </size> — is kept as literal text, so a label never silently loses characters.
// Lines break at '\n' only; runs of one line share a baseline.
//
// A TextLayout object is the per-component cache: it keeps its own copy of the text, the
// measured runs and the placed draws, re-parses and re-measures only when the text, the font
// size, boldness or the device changes, and otherwise only moves and recolours the runs it
// already has. Once warm, arranging the same text again allocates nothing. The draws it
// returns view into its copy of the text and stay valid until its next Arrange call.
#include <cstddef>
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
  float scale = 1.0f;      //!< relative to the base font size (percent tags)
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

  // One-off layouts (they allocate; drawing code keeps a TextLayout instead). The runs' text
  // views into richText, so they are valid while richText is.
  // Runs placed so the block's anchor (per style.anchor) sits at anchorPoint (screen pixels).
  static std::vector<TextRunDraw> Layout(IRenderDevice& device, std::string_view richText, const TextStyle& style,
                                         Vector2 anchorPoint);
  // Runs aligned inside a box given by its min corner and size (screen pixels).
  static std::vector<TextRunDraw> LayoutInBox(IRenderDevice& device, std::string_view richText, const TextStyle& style,
                                              Vector2 boxMin, Vector2 boxSize);
  // Width and height of the whole block.
  static Vector2 Measure(IRenderDevice& device, std::string_view richText, const TextStyle& style);

  TextLayout() = default;
  // A copy starts cold: the draws of the original view into the original's text.
  TextLayout(const TextLayout&) {}
  // Nothing is copied, so assigning a layout to itself only drops its cache.
  TextLayout& operator=(const TextLayout&) {  // NOLINT(bugprone-unhandled-self-assignment)
    _measured = false;
    _draws.clear();
    return *this;
  }

  // Cached forms of Layout and LayoutInBox.
  const std::vector<TextRunDraw>& Arrange(IRenderDevice& device, std::string_view richText, const TextStyle& style,
                                          Vector2 anchorPoint);
  const std::vector<TextRunDraw>& ArrangeInBox(IRenderDevice& device, std::string_view richText, const TextStyle& style,
                                               Vector2 boxMin, Vector2 boxSize);

 private:
  struct SizeValue {
    float scale = 1.0f;
    float absolute = 0;
  };
  struct Run {
    std::size_t offset = 0;  //!< into the source text
    std::size_t length = 0;
    float fontSize = 0;
    float width = 0;
  };
  struct Line {
    std::size_t firstRun = 0;
    std::size_t runCount = 0;
    float width = 0;
    float ascent = 0;
    float descent = 0;
  };

  // Parses and measures richText unless it and the measuring inputs are what was measured last.
  void Prepare(IRenderDevice& device, std::string_view richText, const TextStyle& style);
  float BlockWidth() const;
  float BlockHeight(float lineSpacing) const;
  // Fills _draws for a block whose top-left is (left, top), each line aligned inside boxWidth;
  // the draws' text views into source, which holds the measured text.
  void Place(std::string_view source, const TextStyle& style, float left, float top, float boxWidth);

  // Moves the draws out, their text re-pointed at richText (equal to the measured text).
  std::vector<TextRunDraw> DrawsViewing(std::string_view richText);

  template <class OnSpan, class OnLine>
  static void ParseSpans(std::string_view text, std::vector<SizeValue>& stack, OnSpan onSpan, OnLine onLine);

  std::string _source;
  const IRenderDevice* _device = nullptr;
  float _fontSize = 0;
  bool _bold = false;
  bool _measured = false;
  std::vector<SizeValue> _sizeStack;
  std::vector<Run> _runs;
  std::vector<Line> _lines;
  std::vector<TextRunDraw> _draws;
};

}  // namespace engine
