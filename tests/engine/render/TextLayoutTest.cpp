/*
 * Checks how text with size tags becomes placed runs. Parse splits the text into lines of spans,
 * Layout and LayoutInBox turn these into runs with a font size and a baseline position, and
 * Measure gives the block's size. A TextLayout object offers the same through Arrange and
 * ArrangeInBox while keeping its work between calls. The recording device supplies simple metrics
 * that make the numbers easy to follow: a narrow character is half an em wide, the ascent is 0.8
 * em and the descent 0.2 em.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/headless/RecordingRenderDevice.h"
#include "support/ParamName.h"

namespace engine {
namespace {

// The outer vector holds lines and the inner one the spans of a line. A span is its text, a scale
// relative to the style's font size, and an absolute pixel size that is 0 when no tag set one.
struct ParseCase {
  const char* text;
  std::vector<std::vector<TextSpan>> expected;
};

class TextLayoutParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextLayoutParse, SplitsSpansAndLines) { EXPECT_EQ(TextLayout::Parse(GetParam().text), GetParam().expected); }

// Empty text still gives one line, with no spans. Nested percentages multiply, so 50% inside 50%
// is 0.25, and closing the inner tag returns to 0.5. Rejected markup does not cut the text into
// several spans. A tag left open at a line break goes on into the next line, as "b" at 0.8 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutParse,
    ::testing::Values(ParseCase{"", {{}}}, ParseCase{"plain", {{{"plain", 1.0f, 0}}}},
                      ParseCase{"120<size=80%>ATK</size>", {{{"120", 1.0f, 0}, {"ATK", 0.8f, 0}}}},
                      ParseCase{"<size=50%>a<size=50%>b</size>c</size>d",
                                {{{"a", 0.5f, 0}, {"b", 0.25f, 0}, {"c", 0.5f, 0}, {"d", 1.0f, 0}}}},
                      ParseCase{"<size=40>px</size>", {{{"px", 1.0f, 40.0f}}}},
                      // Unclosed tags run to the end of the text.
                      ParseCase{"x<size=80%>y", {{{"x", 1.0f, 0}, {"y", 0.8f, 0}}}},
                      // Unknown or malformed markup stays literal.
                      ParseCase{"<b>bold</b>", {{{"<b>bold</b>", 1.0f, 0}}}},
                      ParseCase{"<size=abc%>x", {{{"<size=abc%>x", 1.0f, 0}}}},
                      ParseCase{"a</size>b", {{{"a</size>b", 1.0f, 0}}}}, ParseCase{"1 < 2", {{{"1 < 2", 1.0f, 0}}}},
                      ParseCase{"<size=80%>a\nb</size>c", {{{"a", 0.8f, 0}}, {{"b", 0.8f, 0}, {"c", 1.0f, 0}}}}),
    [](const auto& testCase) { return testing_support::CaseName(testCase.param.text); });

TEST(TextLayout, SizeTagShrinksRunAndSharesBaseline) {
  RecordingRenderDevice device;
  TextStyle style;
  style.fontSize = 40;
  style.anchor = TextAnchor::LowerLeft;
  style.color = Color::Hex(0xFF0000);
  style.outlineColor = Color::Black();
  style.outlineWidth = 2;
  const auto runs = TextLayout::Layout(device, "12<size=50%>ATK</size>", style, {100, 200});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "12");
  EXPECT_FLOAT_EQ(runs[0].fontSize, 40);
  EXPECT_EQ(runs[1].text, "ATK");
  EXPECT_FLOAT_EQ(runs[1].fontSize, 20);
  // "12" is two half-em characters of 40 px: the second run starts 40 px further right.
  EXPECT_FLOAT_EQ(runs[0].baselineLeft.x, 100);
  EXPECT_FLOAT_EQ(runs[1].baselineLeft.x, 140);
  // Both runs sit on one baseline although their descents differ, 8 px at size 40 and 4 px at size
  // 20. The larger one decides how far the baseline is lifted above the anchor.
  EXPECT_FLOAT_EQ(runs[0].baselineLeft.y, runs[1].baselineLeft.y);
  // Lower-left anchor: the block's bottom (baseline minus the largest descent) is the anchor.
  EXPECT_FLOAT_EQ(runs[0].baselineLeft.y, 200 + 8);
  EXPECT_EQ(runs[1].color, style.color);
  EXPECT_EQ(runs[1].outlineColor, Color::Black());
  EXPECT_FLOAT_EQ(runs[1].outlineWidth, 2);
}

struct AnchorCase {
  TextAnchor anchor;
  float left;
  float baseline;
};

class TextLayoutAnchor : public ::testing::TestWithParam<AnchorCase> {};

// The anchor point is the origin, so the results are plain offsets with y growing upwards. For
// MiddleCenter the 40 x 20 block spans -20 to 20 across and 10 down to -10; the baseline lies one
// ascent below the top, at 10 - 16 = -6. For LowerRight it lies one descent above the bottom, at
// 4.
TEST_P(TextLayoutAnchor, PlacesBlockAroundAnchorPoint) {
  RecordingRenderDevice device;
  TextStyle style;
  style.fontSize = 20;  // "abcd" is 40 wide, 20 high (ascent 16, descent 4)
  style.anchor = GetParam().anchor;
  const auto runs = TextLayout::Layout(device, "abcd", style, {0, 0});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].baselineLeft.x, GetParam().left);
  EXPECT_FLOAT_EQ(runs[0].baselineLeft.y, GetParam().baseline);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutAnchor,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, -16},
                                           AnchorCase{TextAnchor::MiddleCenter, -20, -6},
                                           AnchorCase{TextAnchor::LowerRight, -40, 4}),
                         [](const auto& testCase) {
                           // GoogleTest needs a distinct name for each case of a suite. An anchor
                           // added to the table needs its own branch here, because two cases
                           // falling through to "Other" would clash.
                           switch (testCase.param.anchor) {
                             case TextAnchor::UpperLeft:
                               return "UpperLeft";
                             case TextAnchor::MiddleCenter:
                               return "MiddleCenter";
                             case TextAnchor::LowerRight:
                               return "LowerRight";
                             default:
                               return "Other";
                           }
                         });

// The first baseline lies one ascent (8) below the box top of 50, and the next a line height of 10
// further down. Lines are aligned one by one: "ab" is 10 wide and starts at 90, "abcd" is 20 wide
// and starts at 80.
TEST(TextLayout, LinesStackDownAndAlignInBox) {
  RecordingRenderDevice device;
  TextStyle style;
  style.fontSize = 10;
  style.anchor = TextAnchor::UpperRight;
  const auto runs = TextLayout::LayoutInBox(device, "ab\nabcd", style, {0, 0}, {100, 50});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].baselineLeft.x, 90);  // 10 wide, flush right
  EXPECT_FLOAT_EQ(runs[1].baselineLeft.x, 80);
  EXPECT_FLOAT_EQ(runs[0].baselineLeft.y, 50 - 8);
  EXPECT_FLOAT_EQ(runs[1].baselineLeft.y, 50 - 8 - 10);
}

TEST(TextLayout, MeasureCountsWideCharactersAsFullEm) {
  RecordingRenderDevice device;
  TextStyle style;
  style.fontSize = 10;
  // The second line is three Hiragana characters of three bytes each. At a full em they take 3 x
  // 10 = 30 px, wider than the 10 px of "ab", so they set the width; counting bytes would give a
  // far larger one.
  const Vector2 size = TextLayout::Measure(device, "ab\n\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", style);
  EXPECT_FLOAT_EQ(size.x, 30);
  EXPECT_FLOAT_EQ(size.y, 20);
}

// The cached form places exactly what the one-off form does, and follows changes.
TEST(TextLayout, CachedArrangeMatchesLayoutAndFollowsChanges) {
  RecordingRenderDevice device;
  TextStyle style;
  style.fontSize = 20;
  style.anchor = TextAnchor::LowerLeft;
  TextLayout layout;
  // The same text comes twice in a row so that the second round meets a layout already filled with
  // it. The later texts then change the number of lines and finally leave no runs at all, which
  // must clear the old ones.
  for (const char* text : {"12<size=50%>ATK</size>", "12<size=50%>ATK</size>", "a\nbcd", ""}) {
    const auto expected = TextLayout::Layout(device, text, style, {10, 20});
    const auto& runs = layout.Arrange(device, text, style, {10, 20});
    ASSERT_EQ(runs.size(), expected.size()) << text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, expected[i].text);
      EXPECT_EQ(runs[i].baselineLeft, expected[i].baselineLeft);
      EXPECT_FLOAT_EQ(runs[i].fontSize, expected[i].fontSize);
    }
  }
  // A new size re-measures; a new colour and position only re-place.
  style.fontSize = 40;
  style.color = Color::Hex(0x00FF00);
  const auto& runs = layout.Arrange(device, "ab", style, {0, 0});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].fontSize, 40);
  EXPECT_EQ(runs[0].color, Color::Hex(0x00FF00));
  // At size 40 "ab" is 40 px wide. Flush left in the 100 px box it starts at 0, and after the
  // anchor alone changes it must move to 100 - 40 = 60, although text and size are the same as
  // before.
  EXPECT_FLOAT_EQ(layout.ArrangeInBox(device, "ab", style, {0, 0}, {100, 40})[0].baselineLeft.x, 0);
  style.anchor = TextAnchor::LowerRight;
  EXPECT_FLOAT_EQ(layout.ArrangeInBox(device, "ab", style, {0, 0}, {100, 40})[0].baselineLeft.x, 60);
}

// The layout owns a copy of its text, so the caller's string may change or go away.
TEST(TextLayout, CachedRunsOutliveTheCallersTextAndCopiesStartCold) {
  RecordingRenderDevice device;
  TextStyle style;
  // Long enough to be stored on the heap, not inside the string object, so freeing it really takes
  // the characters away.
  auto text = std::make_unique<std::string>("a text longer than a small string");
  auto original = std::make_unique<TextLayout>();
  original->Arrange(device, *text, style, {0, 0});
  TextLayout copy(*original);
  // From here the copy has to stand alone: anything it still shared with the original would now
  // dangle.
  original.reset();
  const std::string kept = *text;
  // Overwriting before freeing makes a run that still points at the caller's characters show x's,
  // even if the freed memory were left untouched.
  text->assign(text->size(), 'x');
  text.reset();
  const auto& runs = copy.Arrange(device, kept, style, {0, 0});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "a text longer than a small string");
  // The contents are equal, so comparing addresses is what proves that the run refers to the
  // layout's own text and not to the argument.
  EXPECT_NE(runs[0].text.data(), kept.data());
}

}  // namespace
}  // namespace engine
