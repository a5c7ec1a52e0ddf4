#include "AutoPlayer.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include "support/ParamName.h"

namespace {

struct PredictCase {
  engine::Vector2 position;
  engine::Vector2 direction;
  float y;
  float expectedX;
};

class AutoPlayerPredictTest : public testing::TestWithParam<PredictCase> {};

TEST_P(AutoPlayerPredictTest, FoldsThePathOffTheSideWalls) {
  const PredictCase& c = GetParam();
  EXPECT_NEAR(AutoPlayer::PredictX(c.position, c.direction, c.y, 2.0f), c.expectedX, 1e-4f);
}

// Half width 2: walls at -2 and +2.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlayerPredictTest,
    testing::Values(PredictCase{{0.0f, 3.0f}, {0.0f, -1.0f}, -3.0f, 0.0f},   // straight down
                    PredictCase{{0.0f, 3.0f}, {1.0f, -1.0f}, 2.0f, 1.0f},    // no bounce yet
                    PredictCase{{0.0f, 3.0f}, {1.0f, -1.0f}, 0.0f, 1.0f},    // reaches 3, back to 1
                    PredictCase{{0.0f, 3.0f}, {1.0f, -1.0f}, -3.0f, -2.0f},  // right wall, then left wall
                    PredictCase{{0.0f, 3.0f}, {-1.0f, -1.0f}, -1.0f, 0.0f},  // off the left wall
                    PredictCase{{1.5f, 0.0f}, {2.0f, -1.0f}, -4.0f, 1.5f},   // two bounces: 9.5 -> 1.5
                    PredictCase{{1.0f, 3.0f}, {1.0f, 1.0f}, -3.0f, 1.0f},    // flying away: keeps its x
                    PredictCase{{1.0f, 3.0f}, {1.0f, 0.0f}, -3.0f, 1.0f}),
    [](const auto& testCase) {
      const PredictCase& c = testCase.param;
      return testing_support::CaseName("From", c.position.x, c.position.y, "Heading", c.direction.x, c.direction.y,
                                       "To", c.y);
    });  // level: keeps its x

struct GateCase {
  const char* name;
  engine::Vector2 position;
  engine::Vector2 direction;
  bool meets;
};

class AutoPlayerGateTest : public testing::TestWithParam<GateCase> {};

// A deleting gate 0.8 wide and 0.16 high at (2.15, 0); the paddle at height -3.6, walls at
// -2.68 and +2.68, ball radius 0.1.
TEST_P(AutoPlayerGateTest, SeesWhetherTheBallsPathMeetsTheGate) {
  const GateCase& c = GetParam();
  const engine::Bounds gate{{2.15f, 0.0f}, {0.4f, 0.08f}};
  EXPECT_EQ(AutoPlayer::PathMeetsBox(c.position, c.direction, -3.6f, 2.68f, 0.1f, {&gate, 1}), c.meets);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoPlayerGateTest,
                         testing::Values(GateCase{"StraightThrough", {2.0f, 3.0f}, {0.0f, -1.0f}, true},
                                         // Its centre passes 0.05 beyond the gate's edge: the circle still touches.
                                         GateCase{"GrazesTheEdge", {2.6f, 3.0f}, {0.0f, -1.0f}, true},
                                         GateCase{"PassesBeside", {1.6f, 3.0f}, {0.0f, -1.0f}, false},
                                         // Leaves x 1.0 for the right wall and comes back through the gate.
                                         GateCase{"OffTheWallIntoIt", {1.0f, 2.5f}, {1.0f, -1.0f}, true},
                                         GateCase{"AlreadyInside", {2.15f, 0.05f}, {0.0f, -1.0f}, true},
                                         GateCase{"AlreadyBelow", {2.15f, -1.0f}, {0.0f, -1.0f}, false},
                                         GateCase{"FlyingAway", {2.15f, 1.0f}, {0.0f, 1.0f}, false}),
                         testing_support::ByName());

TEST(AutoPlayerTest, NoIncomingBallHeadsForTheMiddle) {
  EXPECT_EQ(AutoPlayer::ChooseTargetX({}, {}, {1.5f, -3.6f}, 1.0f, 2.68f), 0.0f);
}

}  // namespace
