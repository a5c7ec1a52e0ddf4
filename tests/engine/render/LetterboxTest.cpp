/*
 * Checks the arithmetic that fits a 540 x 960 picture into a window and maps points between window
 * pixels, whose y grows downwards, and screen pixels, whose y grows upwards. A table of window
 * sizes drives the fitting, and two plain tests take a fixed viewport and check the mapping in
 * both directions.
 */
#include "engine/render/Letterbox.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
  int windowWidth, windowHeight;
  Viewport expected;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, KeepsPortraitAspectCentred) {
  EXPECT_EQ(Letterbox::Fit(GetParam().windowWidth, GetParam().windowHeight, 540, 960), GetParam().expected);
}

// The smaller ratio sets the scale. For 1920 x 1080 that is 1080 / 960 = 1.125, so the width of
// 607.5 drops to 607 and the left bar of (1920 - 607) / 2 = 656.5 drops to 656. A window of zero
// width gives an empty viewport.
INSTANTIATE_TEST_SUITE_P(Cases, LetterboxFit,
                         ::testing::Values(FitCase{540, 960, {0, 0, 540, 960}}, FitCase{1080, 1920, {0, 0, 1080, 1920}},
                                           // Wide window: bars left and right.
                                           FitCase{1920, 1080, {656, 0, 607, 1080}},
                                           FitCase{1000, 960, {230, 0, 540, 960}},
                                           // Tall window: bars top and bottom.
                                           FitCase{540, 1200, {0, 120, 540, 960}}, FitCase{0, 960, {0, 0, 0, 0}}),
                         [](const auto& testCase) {
                           return testing_support::CaseName(testCase.param.windowWidth, "x",
                                                            testCase.param.windowHeight);
                         });

TEST(Letterbox, WindowToScreenFlipsYAndRemovesBars) {
  const Viewport v{230, 0, 540, 960};
  EXPECT_EQ(Letterbox::WindowToScreen({230, 960}, v), Vector2(0, 0));
  EXPECT_EQ(Letterbox::WindowToScreen({770, 0}, v), Vector2(540, 960));
  EXPECT_EQ(Letterbox::WindowToScreen({500, 480}, v), Vector2(270, 480));
  // On the left bar: outside the screen.
  EXPECT_LT(Letterbox::WindowToScreen({100, 480}, v).x, 0.0f);
}

TEST(Letterbox, ScreenToWindowIsTheInverse) {
  const Viewport v{0, 120, 540, 960};
  for (Vector2 p : {Vector2{0, 0}, Vector2{540, 960}, Vector2{12.5f, 700}}) {
    EXPECT_EQ(Letterbox::WindowToScreen(Letterbox::ScreenToWindow(p, v), v), p);
  }
  // The screen's origin sits on the viewport's bottom edge, at 120 + 960 = 1080 in window pixels.
  EXPECT_EQ(Letterbox::ScreenToWindow({0, 0}, v), Vector2(0, 1080));
}

}  // namespace
}  // namespace engine
