/*
 * Runs a frame rate counter on a headless platform with chosen frame lengths and reads back both
 * its number and what it draws. The counter gathers frames until more than half a second has
 * passed, then publishes the rate and starts a new window; until then the old rate stays on
 * screen. Its box and font follow the longer screen side and are adjusted when a window closes.
 * Rounding and label text are tested separately through static functions, without any frames.
 */
#include "debug/FpsCounter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/ParamName.h"

namespace {

class FpsCounterTest : public ::testing::Test {
 protected:
  // The size is set before a counter exists, so the counter starts from a long side of 1920.
  FpsCounterTest() { platform.SetScreenSize(1080, 1920); }
  FpsCounter& Create() { return engine::GameObject::Create("FpsCounter")->AddComponent<FpsCounter>(); }
  // The label the last frame's GUI pass drew, after its box.
  std::string DrawnLabel() {
    const auto& commands = platform.Device().GuiCommands();
    EXPECT_EQ(commands.size(), 2u);
    // EXPECT does not end the function, so the size is tested again before indexing.
    return commands.size() == 2 ? commands[1].text : std::string();
  }

  engine::HeadlessPlatform platform;
};

TEST_F(FpsCounterTest, ThirtyFramesInAWindowClosingAtFiftyOneHundredthsShowFiftyEightPointEight) {
  FpsCounter& counter = Create();
  platform.RunFrames(29, 0.017f);  // 0.493 s: the window is still open
  EXPECT_EQ(counter.FrameRate(), 0.0);
  EXPECT_EQ(DrawnLabel(), " 0fps");
  // The thirtieth frame brings the window to 0.51 s, and 30 / 0.51 = 58.82 is shown as 58.8.
  platform.RunFrame(0.017f);
  EXPECT_EQ(counter.FrameRate(), 58.8);
  EXPECT_EQ(DrawnLabel(), " 58.8fps");
}

TEST_F(FpsCounterTest, AWindowClosesOnlyAfterMoreThanHalfASecond) {
  FpsCounter& counter = Create();
  platform.RunFrames(5, 0.1f);  // exactly 0.5 s is not enough
  EXPECT_EQ(counter.FrameRate(), 0.0);
  // The sixth frame passes the limit: 6 / 0.6 s = 10.
  platform.RunFrame(0.1f);
  EXPECT_EQ(counter.FrameRate(), 10.0);
  // The next window starts from nothing.
  platform.RunFrames(3, 0.2f);
  // 3 frames / 0.6 s = 5. Had the first window been carried over, the result would be 9 / 1.2 s =
  // 7.5.
  EXPECT_EQ(counter.FrameRate(), 5.0);
}

TEST_F(FpsCounterTest, SteadySixtyFramesASecondReadSixty) {
  Create();
  // Thirty frames of a sixtieth add up to about half a second, where rounding would decide whether
  // the window closes. One more frame settles it.
  platform.RunFrames(31);
  EXPECT_EQ(DrawnLabel(), " 60fps");
}

TEST_F(FpsCounterTest, WhileTimeStandsStillTheRateStaysFrozen) {
  FpsCounter& counter = Create();
  platform.RunFrames(31);
  ASSERT_EQ(counter.FrameRate(), 60.0);
  // The window is measured in scaled time, so at scale 0 it never fills and the 600 frames publish
  // nothing new.
  engine::Time::SetTimeScale(0.0f);
  platform.RunFrames(600);
  EXPECT_EQ(counter.FrameRate(), 60.0);
  EXPECT_EQ(DrawnLabel(), " 60fps");
}

TEST_F(FpsCounterTest, DrawsAnEmptyBoxThenTheLabelInTheTopLeftCorner) {
  Create();
  platform.RunFrame();
  const auto& commands = platform.Device().GuiCommands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, engine::GuiDrawKind::Box);
  EXPECT_EQ(commands[0].text, "");
  EXPECT_EQ(commands[1].kind, engine::GuiDrawKind::Label);
  // Box and label share one rectangle. At a long side of 1920 the width is a tenth of it, 192, and
  // the height a thirtieth, 64.
  for (const auto& command : commands) {
    EXPECT_EQ(command.rect.x, 1.0f);
    EXPECT_EQ(command.rect.y, 1.0f);
    EXPECT_EQ(command.rect.width, 192.0f);
    EXPECT_EQ(command.rect.height, 64.0f);
  }
  EXPECT_EQ(commands[1].fontSize, 52);
  EXPECT_EQ(commands[1].color, engine::Color::White());
}

struct SizeCase {
  const char* name;
  int width;
  int height;
  float boxWidth;
  float boxHeight;
  int fontSize;
};

class FpsCounterSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FpsCounterSizeTest, BoxAndFontFollowTheLongSide) {
  // This suite does not derive from FpsCounterTest, so each case makes its own platform, at its
  // own size.
  engine::HeadlessPlatform platform;
  platform.SetScreenSize(GetParam().width, GetParam().height);
  FpsCounter& counter = engine::GameObject::Create("FpsCounter")->AddComponent<FpsCounter>();
  EXPECT_EQ(counter.ScreenLongSide(), std::max(GetParam().width, GetParam().height));
  EXPECT_EQ(counter.BoxRect().x, 1.0f);
  EXPECT_EQ(counter.BoxRect().y, 1.0f);
  EXPECT_EQ(counter.BoxRect().width, GetParam().boxWidth);
  EXPECT_EQ(counter.BoxRect().height, GetParam().boxHeight);
  EXPECT_EQ(counter.Style().fontSize, GetParam().fontSize);
  EXPECT_EQ(counter.Style().normalTextColor, engine::Color::White());
}

// Both 1920 rows expect the same layout, so orientation must not matter. The 1000 row shows the
// height being cut to a whole number: 1000 / 30 = 33.3 gives 33.
INSTANTIATE_TEST_SUITE_P(Screens, FpsCounterSizeTest,
                         ::testing::Values(SizeCase{"Portrait1920", 1080, 1920, 192, 64, 52},
                                           SizeCase{"Landscape1920", 1920, 1080, 192, 64, 52},
                                           SizeCase{"Long1080", 720, 1080, 108, 36, 29},
                                           SizeCase{"Window960", 540, 960, 96, 32, 26},
                                           SizeCase{"Truncated1000", 1000, 563, 100, 33, 27}),
                         testing_support::ByName());

TEST_F(FpsCounterTest, ARotationKeepsTheLongSideAndChangesNothing) {
  FpsCounter& counter = Create();
  platform.SetScreenSize(1920, 1080);
  // Enough frames to close a window, the moment at which a changed long side would take effect.
  platform.RunFrames(31);
  EXPECT_EQ(counter.ScreenLongSide(), 1920);
  EXPECT_EQ(counter.BoxRect().width, 192.0f);
  EXPECT_EQ(counter.BoxRect().height, 64.0f);
  EXPECT_EQ(counter.Style().fontSize, 52);
}

TEST_F(FpsCounterTest, ANewLongSideResizesWhenTheNextWindowCloses) {
  FpsCounter& counter = Create();
  platform.RunFrames(10);
  platform.SetScreenSize(720, 1280);
  platform.RunFrames(19);  // 29 frames: the window is still open
  EXPECT_EQ(counter.BoxRect().width, 192.0f);
  EXPECT_EQ(counter.Style().fontSize, 52);
  // Frame 31 is past the half second, so the new side is applied: 1280 / 10 = 128 and 1280 / 30 =
  // 42.7, cut to 42.
  platform.RunFrames(2);
  EXPECT_EQ(counter.ScreenLongSide(), 1280);
  EXPECT_EQ(counter.BoxRect().width, 128.0f);
  EXPECT_EQ(counter.BoxRect().height, 42.0f);
  EXPECT_EQ(counter.Style().fontSize, 34);
}

struct RateCase {
  const char* name;
  int frames;
  float seconds;
  double rate;
  const char* label;
};

class FpsCounterRateTest : public ::testing::TestWithParam<RateCase> {};

// 233 / 4 = 58.25 must become 58.3, where rounding halves to even would give 58.2. 1199 / 20 =
// 59.95 becomes 60, and the label then drops the decimal.
TEST_P(FpsCounterRateTest, RoundsToOneDecimalHalvesAwayFromZero) {
  EXPECT_EQ(FpsCounter::MeasureRate(GetParam().frames, GetParam().seconds), GetParam().rate);
  EXPECT_EQ(FpsCounter::LabelText(GetParam().rate), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Rates, FpsCounterRateTest,
                         ::testing::Values(RateCase{"Whole", 30, 0.5f, 60.0, " 60fps"},
                                           RateCase{"OneDecimal", 119, 2.0f, 59.5, " 59.5fps"},
                                           RateCase{"HalfUp", 233, 4.0f, 58.3, " 58.3fps"},  // 58.25
                                           RateCase{"BelowHalf", 30, 0.51f, 58.8, " 58.8fps"},
                                           RateCase{"RoundsUpToWhole", 1199, 20.0f, 60.0, " 60fps"},  // 59.95
                                           RateCase{"Slow", 1, 0.6f, 1.7, " 1.7fps"}),
                         testing_support::ByName());

}  // namespace
