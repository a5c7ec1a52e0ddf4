/*
 * Runs balls through a real match scene on the headless platform and checks their direction,
 * speed, look, timers, collisions and return to the pool. The fixture builds a new scene for each
 * test and runs one frame, so the pool is filled before a test asks for a ball. Tests of a shot
 * itself rent an idle ball and fire it; tests of flight and contact use a gate ball, which is in
 * play at once with a chosen position, direction and speed. Time passes only when a test runs
 * frames, so waits are counted in frames and expected positions can be worked out by hand.
 */
#include "match/Ball.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BallTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/BallManager.h"
#include "match/BallPool.h"
#include "match/BarBase.h"
#include "match/Barrier.h"
#include "match/InGameManager.h"
#include "support/ParamName.h"

using ball_testing::BallTestScene;
using ball_testing::SceneOptions;
using engine::Vector3;

namespace {

// Expected directions are written to three decimals, such as 0.383 for the sine of 22.5 degrees
// (0.38268), so the tolerance has to cover that rounding. Positions are compared more tightly
// where they are checked.
constexpr float kTolerance = 1e-3f;

// Compares x and y within the tolerance but z exactly: a direction must stay in the plane, without
// even a rounding remainder.
void ExpectDirection(Vector3 actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, kTolerance);
  EXPECT_NEAR(actual.y, y, kTolerance);
  EXPECT_EQ(actual.z, 0.0f);
}

// A side's look is switched through its object's active flag, not the renderer's enabled flag, so
// that flag is what the tests read.
bool SideShown(const engine::SpriteRenderer* renderer) { return renderer->GetGameObject()->ActiveSelf(); }

// The ball must have a child of exactly this name that carries a sprite renderer, since each step
// of the lookup is used unchecked.
engine::SpriteRenderer* Look(Ball* ball, const char* name) {
  return ball->GetTransform()->Find(name)->GetGameObject()->GetComponent<engine::SpriteRenderer>();
}

// The scene with its pool filled: balls exist from the first frame on.
class BallTest : public ::testing::Test {
 protected:
  // The default argument lets GoogleTest construct the fixture and those derived from it without
  // parameters; they then run with the default tuning, on which the expected numbers below rely.
  explicit BallTest(const SceneOptions& options = {}) : _scene(options) { _scene.Frames(1); }
  BallTestScene _scene;
};

// The side and the paddle's motion go into the shot; x and y are the unit direction expected from
// it.
struct FireCase {
  PlayerType side;
  float moveVectorX;
  float x;
  float y;
};

class BallFireTest : public BallTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(BallFireTest, LeansTowardsThePaddlesMotion) {
  const FireCase& c = GetParam();
  Ball* ball = _scene.RentLooseBall();
  ball->Fire(c.side, c.moveVectorX);
  ExpectDirection(ball->GetMoveVector(), c.x, c.y);
  EXPECT_EQ(ball->GetPlayerType(), c.side);
  // The shot takes its speed from the scene's tuning, where ballSpeed defaults to 0.085; the
  // paddle's motion changes the direction but not the speed.
  EXPECT_FLOAT_EQ(ball->BallSpeed(), 0.085f);
}

// The values fit a lean of 45 degrees at a motion of 3.6, in proportion below that and held there
// beyond it. So 1.8 gives 22.5 degrees, sine 0.383 and cosine 0.924, while -5 gives no more than
// 45 degrees the other way. The side sets just the sign of y.
INSTANTIATE_TEST_SUITE_P(Lean, BallFireTest,
                         ::testing::Values(FireCase{PlayerType::Player, 1.8f, 0.383f, 0.924f},
                                           FireCase{PlayerType::Player, -5.0f, -0.707f, 0.707f},
                                           FireCase{PlayerType::Player, 0.0f, 0.0f, 1.0f},
                                           FireCase{PlayerType::Player, 3.6f, 0.707f, 0.707f},
                                           FireCase{PlayerType::Enemy, 1.8f, 0.383f, -0.924f},
                                           FireCase{PlayerType::Enemy, -1.8f, -0.383f, -0.924f},
                                           FireCase{PlayerType::Enemy, 0.0f, 0.0f, -1.0f}),
                         [](const auto& testCase) {
                           // GoogleTest needs a different name for each case of a suite; side and
                           // motion together tell these seven apart.
                           const FireCase& c = testCase.param;
                           return testing_support::CaseName((c.side == PlayerType::Player ? "Player" : "Enemy"),
                                                            "Moving", c.moveVectorX);
                         });

TEST_F(BallTest, FireShowsTheOwnersLookAndResetsTheShot) {
  Ball* ball = _scene.RentLooseBall();
  ball->Fire(PlayerType::Enemy, 0.0f);
  EXPECT_FALSE(SideShown(Look(ball, "Player")));
  EXPECT_TRUE(SideShown(Look(ball, "Enemy")));
  EXPECT_FLOAT_EQ(Look(ball, "Enemy")->Alpha(), 1.0f);
  // Unlike a gate's ball, which starts half transparent, a ball fired this way is opaque and free
  // to hit blocks from the start.
  EXPECT_FALSE(ball->IsSemiTransparent());
  EXPECT_FALSE(ball->IsWaitCollisionTime());
  // Both sides have an attack of 10 in the default options, so this checks that the value is set
  // but not which side's it is.
  EXPECT_FLOAT_EQ(ball->GetAttack(), 10.0f);
  // Firing the same ball for the other side must also hide the look left by the previous shot, as
  // a pooled ball may change owner between shots.
  ball->Fire(PlayerType::Player, 0.0f);
  EXPECT_TRUE(SideShown(Look(ball, "Player")));
  EXPECT_FALSE(SideShown(Look(ball, "Enemy")));
}

TEST_F(BallTest, PopsInFromNothingToItsSize) {
  Ball* ball = _scene.RentLooseBall();
  ball->Fire(PlayerType::Player, 0.0f);
  // No frame has run since the shot, so the zero scale is set by Fire itself and the ball is not
  // seen at full size first.
  EXPECT_EQ(ball->GetTransform()->LocalScale(), Vector3::Zero());
  _scene.Frames(9);  // 0.15 s: the overshoot
  EXPECT_NEAR(ball->GetTransform()->LocalScale().x, 1.25f, kTolerance);
  _scene.Frames(6);  // 0.1 s more: settled
  EXPECT_NEAR(ball->GetTransform()->LocalScale().x, 1.0f, kTolerance);
}

TEST_F(BallTest, ACutShortPopInDoesNotShrinkTheNextShot) {
  Ball* ball = _scene.RentLooseBall();
  ball->Fire(PlayerType::Player, 0.0f);
  // Three frames are 0.05 s, still inside the growth. The second shot must grow to the ball's real
  // size and not to the partial scale it was cut off at; 15 more frames cover the whole pop-in of
  // 0.25 s.
  _scene.Frames(3);
  ball->Fire(PlayerType::Player, 0.0f);
  _scene.Frames(15);
  EXPECT_NEAR(ball->GetTransform()->LocalScale().x, 1.0f, kTolerance);
}

TEST_F(BallTest, AnInvalidSideLogsAndKeepsTheOldDirection) {
  Ball* ball = _scene.RentLooseBall();
  ball->Fire(PlayerType::Player, 1.8f);
  engine::LogCapture log;
  // The motion differs from the first shot's on purpose: had it been used, x would be -0.707 and
  // not the 0.383 expected below.
  ball->Fire(PlayerType::None, -5.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "_playerTypeが不正なボールです"));
  ExpectDirection(ball->GetMoveVector(), 0.383f, 0.924f);
  // With no valid owner neither look may show, so the one from the earlier shot has to be switched
  // off too.
  EXPECT_FALSE(SideShown(Look(ball, "Player")));
  EXPECT_FALSE(SideShown(Look(ball, "Enemy")));
}

TEST_F(BallTest, MovesAFixedDistancePerFrameWhateverTheFrameTime) {
  // The direction need not have unit length: (3, 4) has length 5, so a speed of 0.1 gives a step
  // of 0.1 x 3/5 = 0.06 and 0.1 x 4/5 = 0.08.
  Ball* ball = _scene.GateBall({0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, 0.1f, PlayerType::Player);
  _scene.Platform().RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(ball->GetTransform()->Position().x, 0.06f, 1e-5f);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.08f, 1e-5f);
  // This frame is four times as long, yet the ball must move by the same 0.06 and 0.08. A step
  // scaled by time would have taken x to 0.3 and not 0.12.
  _scene.Platform().RunFrame(1.0f / 15.0f);
  EXPECT_NEAR(ball->GetTransform()->Position().x, 0.12f, 1e-5f);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.16f, 1e-5f);
}

// A ball flies by a step worked out from its direction and speed; a new direction, a new speed
// or both must show in the very next frame's move.
struct RedirectCase {
  const char* name;
  Vector3 moveVector;
  float speed;
  Vector3 expectedStep;
};

class BallRedirectTest : public BallTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(BallRedirectTest, TheNextFrameMovesByTheNewDirectionAndSpeed) {
  const RedirectCase& c = GetParam();
  Ball* ball = _scene.GateBall({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.1f, PlayerType::Player);
  ASSERT_NE(ball, nullptr);
  _scene.Platform().RunFrame(1.0f / 60.0f);
  // Makes sure the ball has already flown by its first step, so that a step kept from before the
  // change would show up in the checks below.
  ASSERT_NEAR(ball->GetTransform()->Position().x, 0.1f, 1e-5f);
  // This form of Fire also puts the ball back at the origin, so its position one frame later is
  // the new step itself.
  ball->Fire({0.0f, 0.0f, 0.0f}, c.moveVector, c.speed, PlayerType::Player);
  _scene.Platform().RunFrame(1.0f / 60.0f);
  const Vector3 moved = ball->GetTransform()->Position();
  EXPECT_NEAR(moved.x, c.expectedStep.x, 1e-5f);
  EXPECT_NEAR(moved.y, c.expectedStep.y, 1e-5f);
}

// Vector lengths must drop out: "DirectionOnly" has length 2 but still moves 0.1, and "Both" gives
// 0.05 x (-3, 4) / 5 = (-0.03, 0.04). "Stopped" guards the zero-length vector, where dividing by
// the length would give NaN and fail the comparison.
INSTANTIATE_TEST_SUITE_P(Changes, BallRedirectTest,
                         ::testing::Values(RedirectCase{"Unchanged", {1.0f, 0.0f, 0.0f}, 0.1f, {0.1f, 0.0f, 0.0f}},
                                           RedirectCase{"SpeedOnly", {1.0f, 0.0f, 0.0f}, 0.04f, {0.04f, 0.0f, 0.0f}},
                                           RedirectCase{
                                               "DirectionOnly", {0.0f, -2.0f, 0.0f}, 0.1f, {0.0f, -0.1f, 0.0f}},
                                           RedirectCase{"Both", {-3.0f, 4.0f, 0.0f}, 0.05f, {-0.03f, 0.04f, 0.0f}},
                                           // No direction at all: the ball stays where it is.
                                           RedirectCase{"Stopped", {0.0f, 0.0f, 0.0f}, 0.1f, {0.0f, 0.0f, 0.0f}}),
                         testing_support::ByName());

TEST_F(BallTest, BlockCooldownRunsOnFrameTime) {
  Ball* ball = _scene.RentLooseBall();
  ball->Fire(PlayerType::Player, 0.0f);
  ball->SetWaitTime();
  EXPECT_TRUE(ball->IsWaitCollisionTime());
  _scene.Frames(2);  // 0.033 s of 0.05
  EXPECT_TRUE(ball->IsWaitCollisionTime());
  // The third frame brings the total to 3/60 = 0.05 s, the full wait, so the cooldown must end on
  // this frame and not one later.
  _scene.Frames(1);
  EXPECT_FALSE(ball->IsWaitCollisionTime());
  // The time left must be exactly zero, with no small remainder and no negative value.
  EXPECT_EQ(ball->CollisionWaitTime(), 0.0f);
}

// The dead lines lie at 4.4 and -4.4, so 4.5 is just past a line and 4.3 just short of it.
struct DeadLineCase {
  float y;
  float moveY;
  bool over;
};

class BallDeadLineTest : public BallTest, public ::testing::WithParamInterface<DeadLineCase> {};

// Being past a line is not enough: a ball at 4.5 that flies back down towards the field does not
// count as lost. The owner is the same in all cases, so position and direction alone decide.
TEST_P(BallDeadLineTest, CountsOnlyTheLineItFliesTowards) {
  const DeadLineCase& c = GetParam();
  // With speed 0 and no frame run, the ball stands exactly at the height the case gives.
  Ball* ball = _scene.GateBall({0.0f, c.y, 0.0f}, {0.0f, c.moveY, 0.0f}, 0.0f, PlayerType::Player);
  EXPECT_EQ(ball->IsOverDeadLine(), c.over);
}

INSTANTIATE_TEST_SUITE_P(Lines, BallDeadLineTest,
                         ::testing::Values(DeadLineCase{4.5f, 1.0f, true}, DeadLineCase{4.5f, -1.0f, false},
                                           DeadLineCase{-4.5f, -1.0f, true}, DeadLineCase{-4.5f, 1.0f, false},
                                           DeadLineCase{4.3f, 1.0f, false}, DeadLineCase{-4.3f, -1.0f, false}),
                         [](const auto& testCase) {
                           return testing_support::CaseName("At", testCase.param.y, "Moving", testCase.param.moveY);
                         });

// The paddles stand at x = 0 by default, so offsetX is also the ball's world x.
struct BarCase {
  PlayerType paddle;  // whose paddle the ball hits
  PlayerType owner;   // the ball's side before the hit
  float offsetX;      // from the paddle's centre
  float speed;
  float x;  // expected direction afterwards
  float y;
  float speedAfter;
};

class BallBarTest : public BallTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BallBarTest, ReflectsByWhereItHitAndTakesTheBallOver) {
  const BarCase& c = GetParam();
  const bool player = c.paddle == PlayerType::Player;
  const float barY = player ? ball_testing::kPlayerBarY : ball_testing::kEnemyBarY;
  // 0.3 short of the paddle's centre line, flying straight at it: the first frame that brings
  // it within radius plus half the paddle's height (0.18) makes the contact.
  Ball* ball = _scene.GateBall({c.offsetX, player ? barY + 0.3f : barY - 0.3f, 0.0f},
                               {0.0f, player ? -1.0f : 1.0f, 0.0f}, c.speed, c.owner);
  ASSERT_NE(ball, nullptr);
  // Both conditions are needed: in the case where the ball already belongs to the paddle's side,
  // the owner matches before the hit and only the turn shows the contact. At 0.05 a frame the
  // distance goes 0.25, 0.20, 0.15, so the third frame comes within 0.18; ten frames leave room.
  ASSERT_TRUE(_scene.Platform().RunUntil(
      [&] { return ball->GetPlayerType() == c.paddle && (ball->GetMoveVector().y > 0.0f) == (c.y > 0.0f); }, 10));
  ExpectDirection(ball->GetMoveVector(), c.x, c.y);
  // A ball taken over from the other side speeds up by 1.2, so 0.05 becomes 0.06.
  EXPECT_FLOAT_EQ(ball->BallSpeed(), c.speedAfter);
  // Lifted off the paddle's face by its radius, on the side it now flies to.
  const Vector3 position = ball->GetTransform()->Position();
  EXPECT_NEAR(position.x, c.offsetX, 1e-4f);
  // For the player this is -3.6 + 0.1 + 0.08 = -3.42, for the enemy 3.42. The run stops on the
  // frame of the contact, before a further step could move the ball off this spot.
  EXPECT_NEAR(position.y, player ? barY + 0.1f + 0.08f : barY - 0.1f - 0.08f, 1e-4f);
  EXPECT_EQ(position.z, -1.0f);
  EXPECT_EQ(SideShown(Look(ball, "Player")), player);
  EXPECT_EQ(SideShown(Look(ball, "Enemy")), !player);
}

INSTANTIATE_TEST_SUITE_P(Paddles, BallBarTest,
                         ::testing::Values(
                             // Width 2, R 60: half right of centre 30 degrees, the centre straight back, the edge 60.
                             BarCase{PlayerType::Player, PlayerType::Enemy, 0.5f, 0.05f, 0.5f, 0.866f, 0.06f},
                             BarCase{PlayerType::Player, PlayerType::Enemy, 0.0f, 0.05f, 0.0f, 1.0f, 0.06f},
                             BarCase{PlayerType::Player, PlayerType::Enemy, 1.0f, 0.05f, 0.866f, 0.5f, 0.06f},
                             BarCase{PlayerType::Player, PlayerType::Enemy, -0.5f, 0.05f, -0.5f, 0.866f, 0.06f},
                             // 0.14 x 1.2 = 0.168 is capped at 0.15 on the way to the enemy...
                             BarCase{PlayerType::Player, PlayerType::Enemy, 0.0f, 0.14f, 0.0f, 1.0f, 0.15f},
                             // ...but not on the way to the player.
                             BarCase{PlayerType::Enemy, PlayerType::Player, 0.0f, 0.14f, 0.0f, -1.0f, 0.14f * 1.2f},
                             BarCase{PlayerType::Enemy, PlayerType::Player, 0.5f, 0.05f, 0.5f, -0.866f, 0.06f},
                             // A ball sent back by a face to its own paddle is steered but keeps its speed.
                             BarCase{PlayerType::Player, PlayerType::Player, 0.5f, 0.05f, 0.5f, 0.866f, 0.05f}),
                         [](const auto& testCase) {
                           // The speed has to be part of the name, since two cases share owner,
                           // paddle and offset and differ in nothing else.
                           const BarCase& c = testCase.param;
                           return testing_support::CaseName((c.owner == PlayerType::Player ? "Player" : "Enemy"),
                                                            "BallOn",
                                                            (c.paddle == PlayerType::Player ? "Player" : "Enemy"),
                                                            "Offset", c.offsetX, "Speed", c.speed);
                         });

// The face's name decides which way the ball is turned; the tag varies to show that walls and
// blocks turn it alike.
struct FaceCase {
  const char* name;
  const char* tag;
  Vector3 moveVector;
  float expectedX;  // direction afterwards
  float expectedY;
  Vector3 position;  // afterwards: the contact plus the push times the radius
};

class BallFaceTest : public BallTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(BallFaceTest, SendsTheBallAwayFromTheFace) {
  const FaceCase& c = GetParam();
  // The first letter picks the layout: "Left", "Right" and "Middle" stand upright beside the ball,
  // "Top" and "Bottom" lie flat above it.
  const bool vertical = c.name[0] == 'L' || c.name[0] == 'R' || c.name[0] == 'M';
  // The face is 0.1 thick with its near edge at 0.95; the ball's centre stands at 0.9.
  _scene.AddFace(c.name, vertical ? engine::Vector2(1.0f, 0.0f) : engine::Vector2(0.0f, 1.0f),
                 vertical ? engine::Vector2(0.1f, 1.0f) : engine::Vector2(1.0f, 0.1f), c.tag);
  // With speed 0 any change of position comes from the contact. The ball's radius of 0.08 reaches
  // to 0.98, past the near edge at 0.95, so it touches at once. The nearest point is 0.95, and the
  // push gives 0.95 + 0.08 = 1.03 or 0.95 - 0.08 = 0.87.
  Ball* ball = _scene.GateBall(vertical ? Vector3(0.9f, 0.0f, 0.0f) : Vector3(0.0f, 0.9f, 0.0f), c.moveVector, 0.0f,
                               PlayerType::Player);
  _scene.Frames(1);
  // A face sets the sign of one component and leaves the rest alone: (1, 0.5) becomes (-1, 0.5)
  // and is not normalised, unlike the direction a paddle gives.
  EXPECT_FLOAT_EQ(ball->GetMoveVector().x, c.expectedX);
  EXPECT_FLOAT_EQ(ball->GetMoveVector().y, c.expectedY);
  const Vector3 position = ball->GetTransform()->Position();
  EXPECT_NEAR(position.x, c.position.x, 1e-5f);
  EXPECT_NEAR(position.y, c.position.y, 1e-5f);
  EXPECT_EQ(position.z, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, BallFaceTest,
    ::testing::Values(
        // Already moving right: a "Left" face keeps it so and sets it one radius right of the contact.
        FaceCase{"Left", "Wall", {1.0f, 0.5f, 0.0f}, 1.0f, 0.5f, {1.03f, 0.0f, -1.0f}},
        FaceCase{"Left", "Wall", {-1.0f, 0.5f, 0.0f}, 1.0f, 0.5f, {1.03f, 0.0f, -1.0f}},
        FaceCase{"Right", "Wall", {1.0f, 0.5f, 0.0f}, -1.0f, 0.5f, {0.87f, 0.0f, -1.0f}},
        FaceCase{"Right", "Block", {1.0f, 0.5f, 0.0f}, -1.0f, 0.5f, {0.87f, 0.0f, -1.0f}},
        FaceCase{"Top", "Wall", {0.5f, 1.0f, 0.0f}, 0.5f, -1.0f, {0.0f, 0.87f, -1.0f}},
        FaceCase{"Bottom", "Block", {0.5f, -1.0f, 0.0f}, 0.5f, 1.0f, {0.0f, 1.03f, -1.0f}},
        // Any other name: no turn, the ball is put on the nearest point of the collider's box.
        FaceCase{"Middle", "Wall", {1.0f, 0.5f, 0.0f}, 1.0f, 0.5f, {0.95f, 0.0f, -1.0f}}),
    [](const auto& testCase) {
      const FaceCase& c = testCase.param;
      return testing_support::CaseName(c.name, c.tag, "Moving", c.moveVector.x, c.moveVector.y);
    });

class BallBarrierTest : public BallTest {};

TEST_F(BallBarrierTest, AnEnemyBallDamagesThePlayersBarrierInPlayAndIsRemoved) {
  _scene.StartPlay();
  // The ball overlaps the barrier at -4.0 but is well short of the dead line at -4.4, so its
  // removal can only come from the barrier. Speed 0 keeps it in place for the frame.
  Ball* ball = _scene.GateBall({2.0f, -3.95f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.0f, PlayerType::Enemy);
  const float hp = _scene.PlayerBarrier()->Hp();
  _scene.Frames(1);
  // The loss is the enemy's attack of 10 from the default options, taken once in the single frame
  // that ran.
  EXPECT_FLOAT_EQ(_scene.PlayerBarrier()->Hp(), hp - 10.0f);
  EXPECT_FALSE(ball->IsInPlay());
  EXPECT_TRUE(ball->IsPooled());
}

TEST_F(BallBarrierTest, APlayerBallDamagesTheEnemysBarrierInPlay) {
  _scene.StartPlay();
  Ball* ball = _scene.GateBall({2.0f, 3.95f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  const float hp = _scene.EnemyBarrier()->Hp();
  _scene.Frames(1);
  EXPECT_FLOAT_EQ(_scene.EnemyBarrier()->Hp(), hp - 10.0f);
  EXPECT_TRUE(ball->IsPooled());
}

// The same spot as in the enemy ball's test with the owner swapped: a side's own ball neither
// hurts its barrier nor is used up by it.
TEST_F(BallBarrierTest, APlayerBallOnItsOwnBarrierDoesNothing) {
  _scene.StartPlay();
  Ball* ball = _scene.GateBall({2.0f, -3.95f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.0f, PlayerType::Player);
  const float hp = _scene.PlayerBarrier()->Hp();
  _scene.Frames(1);
  EXPECT_EQ(_scene.PlayerBarrier()->Hp(), hp);
  EXPECT_TRUE(ball->IsInPlay());
  // Moved onto the barrier's box and kept going.
  EXPECT_NEAR(ball->GetTransform()->Position().y, -3.95f, 1e-5f);
}

// Repeats the enemy ball's hit without starting the match, so the match state is the one
// difference. The ball is not removed either, which shows that damage and removal go together.
TEST_F(BallBarrierTest, BarriersTakeNoDamageBeforePlay) {
  Ball* ball = _scene.GateBall({2.0f, -3.95f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.0f, PlayerType::Enemy);
  const float hp = _scene.PlayerBarrier()->Hp();
  _scene.Frames(1);
  EXPECT_EQ(_scene.PlayerBarrier()->Hp(), hp);
  EXPECT_TRUE(ball->IsInPlay());
}

}  // namespace
