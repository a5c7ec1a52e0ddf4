/*
 * Feeds CornerLongPress a pointer state frame by frame and checks when it reports a long press in
 * the top-left corner. A press has to start in the corner, stay there and last a second; releasing
 * it resets the state for the next one.
 */
#include "engine/debug/CornerLongPress.h"

#include <gtest/gtest.h>

namespace {

using engine::CornerLongPress;

// A 540 x 960 window: the corner square is 45 pixels on a side.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 0.1f;

// Feed stands left of the || so that it still runs after firing. No release is sent, so successive
// calls continue the same press.
bool Hold(CornerLongPress& press, float x, float y, int frames) {
  bool fired = false;
  for (int i = 0; i < frames; ++i) fired = press.Feed(true, x, y, kWidth, kHeight, kFrame) || fired;
  return fired;
}

TEST(CornerLongPressTest, FiresOnceAfterASecondHeldInTheTopLeftCorner) {
  CornerLongPress press;
  EXPECT_FALSE(Hold(press, 10, 10, 10));  // the press frame itself counts no time
  EXPECT_TRUE(press.Feed(true, 10, 10, kWidth, kHeight, kFrame));
  EXPECT_FALSE(Hold(press, 10, 10, 30)) << "once per press";
  press.Feed(false, 10, 10, kWidth, kHeight, kFrame);
  EXPECT_TRUE(Hold(press, 44, 44, 11)) << "a new press fires again";
}

TEST(CornerLongPressTest, AShortPressDoesNothing) {
  CornerLongPress press;
  // Eight frames count 0.7 seconds. If the release below did not clear that, the second hold would
  // fire.
  EXPECT_FALSE(Hold(press, 10, 10, 8));
  press.Feed(false, 10, 10, kWidth, kHeight, kFrame);
  EXPECT_FALSE(Hold(press, 10, 10, 8));
}

TEST(CornerLongPressTest, APressOutsideOrLeavingTheCornerNeverFires) {
  CornerLongPress press;
  EXPECT_FALSE(Hold(press, 45, 10, 30));  // just outside
  press.Feed(false, 0, 0, kWidth, kHeight, kFrame);
  EXPECT_FALSE(Hold(press, 530, 10, 30));  // the other corner
  press.Feed(false, 0, 0, kWidth, kHeight, kFrame);
  EXPECT_FALSE(Hold(press, 10, 10, 5));
  EXPECT_FALSE(Hold(press, 100, 300, 1));
  EXPECT_FALSE(Hold(press, 10, 10, 30)) << "coming back does not count";
  press.Feed(false, 0, 0, kWidth, kHeight, kFrame);
  EXPECT_FALSE(Hold(press, 300, 300, 1));
  EXPECT_FALSE(Hold(press, 10, 10, 30)) << "sliding into the corner does not count";
}

TEST(CornerLongPressTest, TheCornerFollowsTheShorterSide) {
  CornerLongPress press;
  // 1920 x 1080: the square is 90 pixels.
  bool fired = false;
  // The side is a twelfth of the shorter side: 1080 / 12 = 90, as 540 / 12 = 45, so 89 is just
  // inside.
  for (int i = 0; i < 12; ++i) fired = press.Feed(true, 89, 89, 1920, 1080, kFrame) || fired;
  EXPECT_TRUE(fired);
}

}  // namespace
