#include "match/BallManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "BallTestScene.h"
#include "common/GateType.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "match/Ball.h"
#include "match/BallPool.h"
#include "match/Gate.h"
#include "match/InGameManager.h"
#include "support/ParamName.h"

using ball_testing::BallTestScene;
using ball_testing::GateOptions;
using ball_testing::SceneOptions;
using engine::Vector3;

namespace {

SceneOptions SlowFire() {
  SceneOptions options;
  options.rapidFire = 100.0f;  // one shot per side, on the first frame of play
  return options;
}

// Frames of play (1-based) in which a side with this interval fires, computed the way the
// game counts: the wait falls by each frame's delta in 32-bit float and a shot resets it.
std::vector<int> ExpectedShotFrames(float interval, int frames) {
  std::vector<int> shots;
  float wait = 0.0f;
  for (int frame = 1; frame <= frames; ++frame) {
    wait -= 1.0f / 60.0f;
    if (wait < 0.0f) {
      shots.push_back(frame);
      wait = interval;
    }
  }
  return shots;
}

// Runs frames of play and returns those in which the player fired.
std::vector<int> PlayerShotFrames(BallTestScene& scene, int frames, int boostAfterShots = -1, float boost = 1.0f) {
  std::vector<int> shots;
  for (int frame = 1; frame <= frames; ++frame) {
    const float before = scene.Balls()->PlayerFireWaitTime();
    scene.Frames(1);
    if (scene.Balls()->PlayerFireWaitTime() > before) {
      shots.push_back(frame);
      if (static_cast<int>(shots.size()) == boostAfterShots) scene.Balls()->SetPlayerBoostTime(boost);
    }
  }
  return shots;
}

TEST(BallManagerTest, FillsThePoolTo750AtMost50PerFrame) {
  BallTestScene scene;
  std::size_t previous = 0;
  for (int frame = 0; frame < 20; ++frame) {
    scene.Frames(1);
    const std::size_t idle = scene.Balls()->Pool()->Count();
    // The first frame: one batch at once, and one in the frame's routine step.
    EXPECT_LE(idle - previous, frame == 0 ? 100u : 50u) << "frame " << frame;
    previous = idle;
  }
  EXPECT_EQ(previous, 750u);
  EXPECT_EQ(scene.Balls()->BallCount(), 0);  // nothing fires before play
}

TEST(BallManagerTest, ReadsBothIntervalsOnItsFirstFrame) {
  SceneOptions options;
  options.rapidFire = 0.7f;
  BallTestScene scene(options);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(scene.Balls()->PlayerIntervalTime(), 0.7f);
  EXPECT_FLOAT_EQ(scene.Balls()->EnemyIntervalTime(), 0.7f);
}

TEST(BallManagerTest, BothSidesFireOnTheFirstFrameOfPlayFromTheirPaddles) {
  SceneOptions options = SlowFire();
  options.enemyBarX = 1.5f;
  BallTestScene scene(options);
  scene.Frames(3);
  EXPECT_TRUE(scene.Balls()->GetBallList().empty());
  scene.StartPlay();
  scene.Frames(1);
  const std::vector<Ball*>& balls = scene.Balls()->GetBallList();
  ASSERT_EQ(balls.size(), 2u);
  // The player is served first.
  EXPECT_EQ(balls[0]->GetPlayerType(), PlayerType::Player);
  EXPECT_EQ(balls[1]->GetPlayerType(), PlayerType::Enemy);
  EXPECT_NEAR(balls[0]->GetTransform()->Position().y, ball_testing::kPlayerBarY + 0.2f, 1e-5f);
  EXPECT_NEAR(balls[1]->GetTransform()->Position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(balls[1]->GetTransform()->Position().y, ball_testing::kEnemyBarY - 0.2f, 1e-5f);
  EXPECT_EQ(balls[0]->GetMoveVector(), Vector3(0.0f, 1.0f, 0.0f));  // the paddle stands still
  EXPECT_EQ(scene.Balls()->BallCount(), 2);
  EXPECT_EQ(scene.Balls()->TotalBallCount(), 2);
  EXPECT_FLOAT_EQ(scene.Balls()->PlayerFireWaitTime(), 100.0f);
}

TEST(BallManagerTest, FiresEveryHalfSecondOnFrameBoundaries) {
  BallTestScene scene;
  scene.Frames(1);
  scene.StartPlay();
  const std::vector<int> shots = PlayerShotFrames(scene, 200);
  EXPECT_EQ(shots, ExpectedShotFrames(0.5f, 200));
  ASSERT_GE(shots.size(), 6u);
  EXPECT_EQ(shots.front(), 1);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    const int gap = shots[i] - shots[i - 1];
    EXPECT_TRUE(gap == 30 || gap == 31) << "gap " << gap;
  }
}

TEST(BallManagerTest, ARapidFireBoostAppliesFromTheNextShot) {
  BallTestScene scene;
  scene.Frames(1);
  scene.StartPlay();
  // Boosted right after the first shot: the wait for the second is still 0.5 s.
  const std::vector<int> shots = PlayerShotFrames(scene, 80, 1, 0.5f);
  ASSERT_GE(shots.size(), 4u);
  const int second = shots[1] - shots[0];
  EXPECT_TRUE(second == 30 || second == 31) << second;
  for (std::size_t i = 2; i < shots.size(); ++i) {
    const int gap = shots[i] - shots[i - 1];
    EXPECT_TRUE(gap == 15 || gap == 16) << "gap " << gap;
  }
  EXPECT_FLOAT_EQ(scene.Balls()->PlayerTimeBoost(), 0.5f);
}

TEST(BallManagerTest, At500BallsNobodyFiresAndAGateMakesNone) {
  SceneOptions options;
  options.ballSpeed = 0.0f;    // the balls stay where they were fired
  options.rapidFire = 0.001f;  // both sides every frame
  options.enemyBarX = 1.5f;
  BallTestScene scene(options);
  Gate* gate = scene.AddGate({.gateType = GateType::Increase, .increaseCount = 3, .position = {-1.5f, 0.0f}});
  scene.Frames(1);
  scene.StartPlay();
  scene.Frames(250);
  ASSERT_EQ(scene.Balls()->BallCount(), 500);
  const int total = scene.Balls()->TotalBallCount();
  scene.Frames(5);
  EXPECT_EQ(scene.Balls()->BallCount(), 500);
  EXPECT_EQ(scene.Balls()->TotalBallCount(), total);
  EXPECT_LT(scene.Balls()->PlayerFireWaitTime(), 0.0f);  // overdue, waiting for room

  // A paddle shot (not half transparent) enters the x3 gate: it is removed, nothing is made.
  Ball* ball = scene.Balls()->GetBallList().front();
  ball->GetTransform()->SetPosition(gate->GetTransform()->Position());
  scene.Frames(1);
  EXPECT_TRUE(ball->IsPooled());
  EXPECT_EQ(scene.Balls()->BallCount(), 499);
  EXPECT_EQ(scene.Balls()->GetBallList().size(), 499u);
  EXPECT_EQ(scene.Balls()->TotalBallCount(), total);

  // Room for one: the overdue player takes it, the enemy still waits.
  scene.Frames(1);
  EXPECT_EQ(scene.Balls()->BallCount(), 500);
  EXPECT_EQ(scene.Balls()->TotalBallCount(), total + 1);
  EXPECT_EQ(scene.Balls()->GetBallList().back()->GetPlayerType(), PlayerType::Player);
  EXPECT_LT(scene.Balls()->EnemyFireWaitTime(), 0.0f);
}

TEST(BallManagerTest, GateBallsStopAtTheCap) {
  SceneOptions options;
  options.ballSpeed = 0.0f;
  BallTestScene scene(options);
  scene.Frames(1);
  for (int i = 0; i < 510; ++i)
    scene.Balls()->CreateGateBall({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  EXPECT_EQ(scene.Balls()->BallCount(), 500);
  EXPECT_EQ(scene.Balls()->TotalBallCount(), 500);
}

TEST(BallManagerTest, SweepsBallsPastTheLineTheyFlyTowardsOnlyInPlay) {
  BallTestScene scene(SlowFire());
  scene.Frames(1);
  Ball* up = scene.GateBall({1.0f, 4.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  Ball* returning = scene.GateBall({1.5f, -4.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  Ball* down = scene.GateBall({-1.0f, -4.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.0f, PlayerType::Enemy);
  engine::SpriteRenderer& halo = *up->GetComponent<engine::SpriteRenderer>();
  const float haloAlpha = halo.Alpha();
  // Before play nothing is swept.
  scene.Frames(3);
  EXPECT_EQ(scene.Balls()->BallCount(), 3);

  scene.StartPlay();
  scene.Frames(1);  // the two first shots, then the sweep
  EXPECT_EQ(scene.Balls()->BallCount(), 3);
  EXPECT_FALSE(up->IsInPlay());
  EXPECT_FALSE(down->IsInPlay());
  EXPECT_TRUE(returning->IsInPlay());
  // Counted out at once, untouchable, and back in the pool after its 0.15 s fade.
  EXPECT_FALSE(up->GetComponent<engine::CircleCollider2D>()->Enabled());
  EXPECT_FALSE(up->IsPooled());
  // The fade starts in the sweep's frame: its ninth frame reaches 0.15 s.
  scene.Frames(7);
  EXPECT_FALSE(up->IsPooled());
  scene.Frames(1);
  EXPECT_TRUE(up->IsPooled());
  EXPECT_TRUE(down->IsPooled());
  const std::vector<Ball*>& balls = scene.Balls()->GetBallList();
  EXPECT_EQ(balls[0], returning);
  // The sweep faded the ball's own sprite; its next shot shows it again.
  EXPECT_EQ(halo.Alpha(), 0.0f);
  up->Fire(PlayerType::Player, 0.0f);
  EXPECT_EQ(halo.Alpha(), haloAlpha);
}

struct DoubleRemovalCase {
  float gateFadeTime;  // against the sweep's 0.15 s
};

class BallManagerDoubleRemovalTest : public ::testing::TestWithParam<DoubleRemovalCase> {};

TEST_P(BallManagerDoubleRemovalTest, ABallFadingOutOfADeleteGateAndSweptReturnsOnce) {
  SceneOptions options = SlowFire();
  options.ballFadeOutTimePassingGate = GetParam().gateFadeTime;
  BallTestScene scene(options);
  scene.Frames(20);  // the pool is full
  scene.StartPlay();
  scene.Frames(1);
  Ball* ball = scene.GateBall({1.0f, 4.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  const int count = scene.Balls()->BallCount();
  const std::size_t idle = scene.Balls()->Pool()->Count();
  // It entered a deleting gate and, fading, has crossed the dead line.
  ball->OnHitGate(GateType::Delete, 0, PlayerType::Player);
  scene.Frames(60);
  EXPECT_TRUE(ball->IsPooled());
  EXPECT_EQ(scene.Balls()->BallCount(), count - 1);
  EXPECT_EQ(scene.Balls()->Pool()->Count(), idle + 1);
}

INSTANTIATE_TEST_SUITE_P(FadeOrders, BallManagerDoubleRemovalTest,
                         ::testing::Values(DoubleRemovalCase{0.05f}, DoubleRemovalCase{0.5f}),
                         [](const auto& testCase) {
                           return testing_support::CaseName("GateFade", testCase.param.gateFadeTime, "s");
                         });

TEST(BallManagerTest, DeletingABallTwiceCountsItOutOnce) {
  BallTestScene scene(SlowFire());
  scene.Frames(20);
  Ball* first = scene.GateBall({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  Ball* second = scene.GateBall({0.5f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  const std::size_t idle = scene.Balls()->Pool()->Count();
  scene.Balls()->DeleteBall(first);
  scene.Balls()->DeleteBall(first);
  EXPECT_EQ(scene.Balls()->BallCount(), 1);
  EXPECT_EQ(scene.Balls()->Pool()->Count(), idle + 1);
  ASSERT_EQ(scene.Balls()->GetBallList().size(), 1u);
  EXPECT_EQ(scene.Balls()->GetBallList()[0], second);
  EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
}

TEST(BallManagerTest, AStaleRemovalDoesNotTakeBackARefiredBall) {
  BallTestScene scene(SlowFire());
  scene.Frames(20);
  scene.StartPlay();
  scene.Frames(1);
  Ball* ball = scene.GateBall({1.0f, 4.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  // The sweep starts its fade, then a barrier-style removal returns the ball first.
  scene.Frames(1);
  ASSERT_FALSE(ball->IsInPlay());
  scene.Balls()->DeleteBall(ball);
  ASSERT_TRUE(ball->IsPooled());
  // Fired again at once: it is the newest idle ball, so empty the pool up to it.
  while (scene.Balls()->Pool()->Count() > 1) scene.Balls()->Pool()->Rent();
  scene.Balls()->CreateGateBall({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  ASSERT_EQ(scene.Balls()->GetBallList().back(), ball);
  const int count = scene.Balls()->BallCount();
  scene.Frames(30);  // well past the first fade's end
  EXPECT_TRUE(ball->IsInPlay());
  EXPECT_FALSE(ball->IsPooled());
  EXPECT_EQ(scene.Balls()->BallCount(), count);
}

TEST(BallManagerTest, ResetReturnsEveryBallInPlay) {
  BallTestScene scene(SlowFire());
  scene.Frames(1);
  std::vector<Ball*> made;
  for (int i = 0; i < 5; ++i)
    made.push_back(scene.GateBall({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Enemy));
  scene.Balls()->Reset();
  EXPECT_EQ(scene.Balls()->BallCount(), 0);
  EXPECT_TRUE(scene.Balls()->GetBallList().empty());
  for (Ball* ball : made) EXPECT_TRUE(ball->IsPooled());
  // A later removal request for one of them changes nothing.
  scene.Balls()->DeleteBall(made[0]);
  EXPECT_EQ(scene.Balls()->BallCount(), 0);
}

class BallManagerHintTest : public ::testing::Test {
 protected:
  BallManagerHintTest() : _scene(SlowFire()) {}
  float HintAlpha() const { return _scene.Hud().noneFireText->GetColor().a; }
  void Press() { engine::Input::FeedPointer(0, true, {270.0f, 300.0f}); }
  void Release() { engine::Input::FeedPointer(0, false, {270.0f, 300.0f}); }
  BallTestScene _scene;
};

TEST_F(BallManagerHintTest, ShowsAfterTwoSecondsWithoutTouchAndHidesOnTouch) {
  _scene.StartPlay();
  _scene.Frames(120);  // exactly 2 s: not more than 2 yet
  EXPECT_FALSE(_scene.Balls()->IsShowTutorialText());
  _scene.Frames(6);  // 2.1 s
  EXPECT_TRUE(_scene.Balls()->IsShowTutorialText());
  _scene.Frames(15);
  EXPECT_FLOAT_EQ(HintAlpha(), 1.0f);

  Press();
  _scene.Frames(1);
  EXPECT_FALSE(_scene.Balls()->IsShowTutorialText());
  EXPECT_EQ(_scene.Balls()->NoneFireTime(), 0.0f);
  // Held: the idle count stays at zero.
  Press();
  _scene.Frames(180);
  EXPECT_EQ(_scene.Balls()->NoneFireTime(), 0.0f);
  EXPECT_FALSE(_scene.Balls()->IsShowTutorialText());
  EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);

  Release();
  _scene.Frames(2);
  EXPECT_GT(_scene.Balls()->NoneFireTime(), 0.0f);
}

TEST_F(BallManagerHintTest, CountsBeforePlayToo) {
  _scene.Frames(126);
  EXPECT_TRUE(_scene.Balls()->IsShowTutorialText());
}

TEST_F(BallManagerHintTest, TheEndOfTheMatchHidesTheHintForGood) {
  _scene.StartPlay();
  _scene.Frames(140);
  ASSERT_TRUE(_scene.Balls()->IsShowTutorialText());
  _scene.EndMatch();
  _scene.Frames(1);
  EXPECT_FALSE(_scene.Balls()->IsShowTutorialText());
  _scene.Frames(200);
  EXPECT_FALSE(_scene.Balls()->IsShowTutorialText());
  EXPECT_EQ(_scene.Balls()->NoneFireTime(), 0.0f);
  EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

}  // namespace
