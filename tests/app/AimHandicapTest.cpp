/*
 * Checks how a handicap spoils the built-in player's aim. A level above 0 keeps each aim point for
 * a number of frames that grows with the level and shifts it by a seeded random error that scales
 * with level and bar width. The tests feed in a steadily moving or fixed target and compare the
 * answers frame by frame.
 */
#include "AimHandicap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// The points a handicap gives over frames while the wanted point walks steadily to the right.
std::vector<float> Aims(AimHandicap handicap, int frames, float barWidth) {
  // The handicap arrives as a copy, so each series starts from the state it was constructed with.
  std::vector<float> aims;
  for (int frame = 0; frame < frames; ++frame)
    aims.push_back(handicap.Aim(0.01f * static_cast<float>(frame), barWidth));
  return aims;
}

TEST(AimHandicapTest, LevelZeroAimsWhereItIsToldEveryFrame) {
  const std::vector<float> aims = Aims(AimHandicap(0, 5), 40, 1.0f);
  for (int frame = 0; frame < 40; ++frame) EXPECT_EQ(aims[frame], 0.01f * static_cast<float>(frame)) << frame;
}

TEST(AimHandicapTest, ANegativeLevelIsNoHandicap) { EXPECT_EQ(AimHandicap(-2, 1).Level(), 0); }

class AimHandicapLevelTest : public testing::TestWithParam<int> {};

TEST_P(AimHandicapLevelTest, HoldsEachPointForItsReaimTimeAndMissesWithinItsError) {
  const int level = GetParam();
  const int hold = level * AimHandicap::kReaimFrames;
  const float barWidth = 1.2f;
  // Twenty hold periods give twenty separate draws of the error.
  const std::vector<float> aims = Aims(AimHandicap(level, 99), hold * 20, barWidth);
  float largestMiss = 0.0f;
  for (int frame = 0; frame < static_cast<int>(aims.size()); ++frame) {
    // With a hold of 10, frame 23 gives 23 - 3 = 20, the frame whose aim must still be in force.
    const int aimedAt = frame - frame % hold;  // the frame of the last re-aim
    EXPECT_EQ(aims[frame], aims[aimedAt]) << frame;
    const float miss = std::fabs(aims[aimedAt] - 0.01f * static_cast<float>(aimedAt));
    EXPECT_LE(miss, static_cast<float>(level) * AimHandicap::kAimError * barWidth + 1e-5f) << frame;
    largestMiss = std::max(largestMiss, miss);
  }
  // Twenty draws of a uniform error: some miss by more than a quarter of the bound.
  EXPECT_GT(largestMiss, 0.25f * static_cast<float>(level) * AimHandicap::kAimError * barWidth);
}

INSTANTIATE_TEST_SUITE_P(Levels, AimHandicapLevelTest, testing::Values(1, 2, 4),
                         [](const testing::TestParamInfo<int>& testCase) {
                           return "Level" + std::to_string(testCase.param);
                         });

TEST(AimHandicapTest, TheSameSeedMissesTheSameWayAndAnotherSeedOtherwise) {
  EXPECT_EQ(Aims(AimHandicap(2, 7), 120, 1.0f), Aims(AimHandicap(2, 7), 120, 1.0f));
  EXPECT_NE(Aims(AimHandicap(2, 7), 120, 1.0f), Aims(AimHandicap(2, 8), 120, 1.0f));
}

TEST(AimHandicapTest, MissesFallOnBothSides) {
  AimHandicap handicap(1, 3);
  std::set<bool> sides;
  // The target is 0, so the sign of the answer is the side of the miss; at level 1 this covers
  // twenty draws.
  for (int i = 0; i < 20 * AimHandicap::kReaimFrames; ++i) sides.insert(handicap.Aim(0.0f, 1.0f) > 0.0f);
  EXPECT_EQ(sides.size(), 2u);
}

}  // namespace
