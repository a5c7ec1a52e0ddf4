/*
 * Fires balls into gates in a small running scene and checks what becomes of them: multiplied,
 * faded and removed, or let through. The usual path is to add a gate, run a frame, shoot a ball
 * from half a unit away, run enough frames for the crossing and then compare the ball counts,
 * directions and pool state. Balls made by a gate are told from paddle shots by their half
 * transparency, which lasts two seconds, so they have to be collected before it ends. Labels and
 * the sliding of moving gates are checked without balls.
 */
#include "match/Gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BallTestScene.h"
#include "data/DataHolder.h"
#include "data/GateData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "match/Ball.h"
#include "match/BallManager.h"
#include "match/InGameManager.h"
#include "support/ParamName.h"

using ball_testing::BallTestScene;
using ball_testing::GateOptions;
using ball_testing::SceneOptions;
using engine::Vector3;

namespace {

// Wide enough for directions written with four decimals and for positions after a contact. Where
// the expected value is computed, the tests use a tighter 1e-5.
constexpr float kTolerance = 1e-3f;
// The generated fan of six inside 45 degrees.
constexpr float kFanStep = 45.0f / 7.0f;

// The gate stands at (0, -2), 1.0 wide and 0.2 high; a ball fired from (x, -2.5) straight up at
// the default speed enters it within a few frames.
constexpr float kGateY = -2.0f;

// The count matters for multiplying gates, so the other types can leave it at 0. Movement options
// are not touched here; the sliding tests set them afterwards.
GateOptions GateAt(GateType type, int count = 0) {
  GateOptions options;
  options.gateType = type;
  options.increaseCount = count;
  options.position = {0.0f, kGateY};
  return options;
}

// One paddle shot per side, far to the left of every gate.
SceneOptions QuietPaddles(SceneOptions options = {}) {
  // Overwrites these three fields and passes the rest of the options through. With both paddles at
  // x = -2.5, their shots stay away from gates at x = 0 and x = 2 and cannot disturb the counts.
  options.rapidFire = 100.0f;
  options.playerBarX = -2.5f;
  options.enemyBarX = -2.5f;
  return options;
}

// GoogleTest builds a new fixture for each test, so gates and balls do not carry over. The
// constructor takes options so that a derived fixture can supply its own data before the scene
// exists.
class GateTest : public ::testing::Test {
 protected:
  // The default argument lets plain TEST_F cases build the fixture without options.
  explicit GateTest(const SceneOptions& options = QuietPaddles()) : _scene(options) {}

  // A paddle-style shot (fully opaque, so it may multiply) that is not counted in play: a
  // player ball 0.5 below the gate flying up, an enemy ball 0.5 above it flying down.
  Ball* Shoot(PlayerType side, float x = 0.0f) {
    Ball* ball = _scene.RentLooseBall();
    // The side decides the start as well as the direction, so that the ball flies towards the
    // gate. With an x other than 0 the shot can be aimed at a gate placed elsewhere.
    ball->GetTransform()->SetPosition({x, side == PlayerType::Enemy ? kGateY + 0.5f : kGateY - 0.5f, 0.0f});
    ball->Fire(side, 0.0f);
    return ball;
  }
  // Long enough for a shot to have gone into the gate and out of it.
  void RunIntoGate() { _scene.Frames(12); }
  // The name is "Player" or "Enemy", the child that carries that side's sprite. The child must
  // exist, since the result of Find() is not checked.
  static engine::SpriteRenderer* Look(Ball* ball, const char* name) {
    return ball->GetTransform()->Find(name)->GetGameObject()->GetComponent<engine::SpriteRenderer>();
  }
  // Keeps the order of the ball list, and the tests rely on it: made[0] is compared with the first
  // angle, made[1] with the second.
  std::vector<Ball*> GateBalls() const {
    std::vector<Ball*> made;
    for (Ball* ball : _scene.Balls()->GetBallList()) {
      // Paddle-style shots are opaque and drop out here. So does a gate ball older than two
      // seconds, so call this soon after the crossing.
      if (ball->IsSemiTransparent()) made.push_back(ball);
    }
    return made;
  }

  BallTestScene _scene;
};

// The label is compared as a whole string, so an empty one means that the gate must show no text
// at all.
struct LabelCase {
  GateType type;
  int count;
  const char* label;
  bool wallActive;
};

// GateTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class GateLabelTest : public GateTest, public ::testing::WithParamInterface<LabelCase> {};

// Only the reflecting gate shows its wall. A deleting gate given a count of 3 still has an empty
// label, so the count alone does not produce a "×3".
TEST_P(GateLabelTest, LabelAndWallFollowTheType) {
  const LabelCase& c = GetParam();
  Gate* gate = _scene.AddGate(GateAt(c.type, c.count));
  _scene.Frames(1);
  EXPECT_EQ(_scene.GateLabel(gate)->Text(), c.label);
  EXPECT_EQ(gate->GetTransform()->Find("Wall")->GetGameObject()->ActiveSelf(), c.wallActive);
}

// Without a default label the compiler can warn when a gate type is added and not handled here.
// None leaves the switch and takes the final return.
const char* TypeName(GateType type) {
  switch (type) {
    case GateType::Increase:
      return "Increase";
    case GateType::Delete:
      return "Delete";
    case GateType::ReflectBlock:
      return "ReflectBlock";
    case GateType::None:
      break;
  }
  return "None";
}

INSTANTIATE_TEST_SUITE_P(Types, GateLabelTest,
                         ::testing::Values(LabelCase{GateType::Increase, 3, "×3", false},
                                           LabelCase{GateType::Increase, 12, "×12", false},
                                           LabelCase{GateType::Delete, 3, "", false},
                                           LabelCase{GateType::ReflectBlock, 0, "", true},
                                           LabelCase{GateType::None, 3, "gate", false}),
                         [](const auto& testCase) {
                           // The type alone would not do: two cases are Increase, and GoogleTest
                           // rejects duplicate names. The count tells them apart.
                           return testing_support::CaseName(TypeName(testCase.param.type), testCase.param.count);
                         });

// Two balls split the 45 degrees into three steps of 15, starting one step in from -22.5: that
// gives -7.5 and +7.5. For a ball flying straight up the new directions are (±sin 7.5°, cos 7.5°),
// about (±0.1305, 0.9914).
TEST_F(GateTest, ADoubleGateWithoutTableFansTwoBallsAroundTheOldDirection) {
  _scene.Frames(1);
  _scene.StartPlay();
  _scene.AddGate(GateAt(GateType::Increase, 2));
  _scene.Frames(1);
  // Taken after the paddles have fired and before the shot. The loose ball is not counted, so the
  // difference later is exactly the number of balls the gate made.
  const int total = _scene.Balls()->TotalBallCount();
  Ball* ball = Shoot(PlayerType::Player);
  RunIntoGate();
  EXPECT_TRUE(ball->IsPooled());
  const std::vector<Ball*> made = GateBalls();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(_scene.Balls()->TotalBallCount(), total + 2);
  // -7.5 degrees turns clockwise (to the right of straight up), +7.5 to the left.
  EXPECT_NEAR(made[0]->GetMoveVector().x, 0.1305f, kTolerance);
  EXPECT_NEAR(made[0]->GetMoveVector().y, 0.9914f, kTolerance);
  EXPECT_NEAR(made[1]->GetMoveVector().x, -0.1305f, kTolerance);
  EXPECT_NEAR(made[1]->GetMoveVector().y, 0.9914f, kTolerance);
  // The new balls take over the side of the entering ball and fly at 0.085, and they must have
  // full size at once.
  for (Ball* b : made) {
    EXPECT_EQ(b->GetPlayerType(), PlayerType::Player);
    EXPECT_FLOAT_EQ(b->BallSpeed(), 0.085f);
    EXPECT_EQ(b->GetTransform()->LocalScale(), Vector3::One());  // no pop-in for gate balls
  }
}

// The gate options name no side, so ownership has to come from the ball. The enemy ball also
// enters from above, which covers the other flight direction.
TEST_F(GateTest, TheNewBallsBelongToTheSideOfTheEnteringBall) {
  _scene.Frames(1);
  _scene.StartPlay();
  _scene.AddGate(GateAt(GateType::Increase, 3));
  _scene.Frames(1);
  Ball* ball = Shoot(PlayerType::Enemy);
  RunIntoGate();
  EXPECT_TRUE(ball->IsPooled());
  const std::vector<Ball*> made = GateBalls();
  ASSERT_EQ(made.size(), 3u);
  for (Ball* b : made) EXPECT_EQ(b->GetPlayerType(), PlayerType::Enemy);
}

// The angles serve both as the expected list and as the expected number of new balls.
struct TableCase {
  int count;
  std::vector<float> angles;  // empty: the gate is an authoring fault
};

class GateTableTest : public GateTest, public ::testing::WithParamInterface<TableCase> {
 protected:
  // Static because the constructor calls it to build the argument for its base class, before the
  // fixture object is ready for use.
  static SceneOptions TableOptions() {
    SceneOptions options = QuietPaddles();
    // The entries leave a gap on purpose for the cases below: 4 lies between the listed 3 and 5
    // and gets no angles, while 6 lies beyond them and gets the generated fan.
    options.increaseDatas = {IncreaseData(3, {-15.0f, 0.0f, 15.0f}),
                             IncreaseData(5, {-24.0f, -12.0f, 0.0f, 12.0f, 24.0f})};
    return options;
  }
  GateTableTest() : GateTest(TableOptions()) {}
};

TEST_P(GateTableTest, UsesTheTableThenTheFan) {
  const TableCase& c = GetParam();
  // This compares floats exactly, so the fan in the case table has to be written as i * step -
  // 22.5; rounded decimals would not match.
  EXPECT_EQ(DataHolder::Instance()->GateData().CreateAngleList(c.count), c.angles);
  _scene.Frames(1);
  _scene.StartPlay();
  _scene.AddGate(GateAt(GateType::Increase, c.count));
  _scene.Frames(1);
  // Capturing starts after the gate has been set up, so the warning has to come from the ball's
  // contact and not from building the gate.
  engine::LogCapture log;
  Ball* ball = Shoot(PlayerType::Player);
  RunIntoGate();
  EXPECT_TRUE(ball->IsPooled());  // removed in every case
  const std::vector<Ball*> made = GateBalls();
  // Must stop the test on a mismatch, because the loop below uses the same index for both lists.
  ASSERT_EQ(made.size(), c.angles.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    // The shot flies straight up, so each table angle is applied to (0, 1). Positive angles turn
    // to the left.
    const engine::Vector2 expected = engine::Rotate({0.0f, 1.0f}, c.angles[i]);
    EXPECT_NEAR(made[i]->GetMoveVector().x, expected.x, 1e-5f) << i;
    EXPECT_NEAR(made[i]->GetMoveVector().y, expected.y, 1e-5f) << i;
  }
  const std::string warning = std::to_string(c.count) + "に増殖するゲートです";
  // Comparing the two bools checks both ways: the gate must warn for 4, and must stay silent for 3
  // and 6.
  EXPECT_EQ(log.Contains(engine::LogLevel::Warning, warning), c.angles.empty());
}

// For six balls the step is 45 / 7, about 6.43 degrees, so the fan runs from about -16.07 to
// +16.07 and leaves one step free at either end.
INSTANTIATE_TEST_SUITE_P(Counts, GateTableTest,
                         ::testing::Values(TableCase{3, {-15.0f, 0.0f, 15.0f}}, TableCase{4, {}},
                                           // 45 / 7 apart, starting one step in from -22.5.
                                           TableCase{6,
                                                     {1.0f * kFanStep - 22.5f, 2.0f * kFanStep - 22.5f,
                                                      3.0f * kFanStep - 22.5f, 4.0f * kFanStep - 22.5f,
                                                      5.0f * kFanStep - 22.5f, 6.0f * kFanStep - 22.5f}}),
                         [](const auto& testCase) { return testing_support::CaseName(testCase.param.count, "Balls"); });

TEST_F(GateTest, AHalfTransparentBallPassesAMultiplyingGateUntilTwoSecondsAreOver) {
  _scene.Frames(1);
  _scene.StartPlay();
  _scene.Frames(1);
  _scene.AddGate(GateAt(GateType::Increase, 3));
  Ball* ball = _scene.GateBall({0.0f, kGateY - 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.085f, PlayerType::Player);
  const int total = _scene.Balls()->TotalBallCount();
  RunIntoGate();
  EXPECT_TRUE(ball->IsInPlay());
  EXPECT_EQ(_scene.Balls()->TotalBallCount(), total);
  EXPECT_EQ(ball->GetMoveVector(), Vector3(0.0f, 1.0f, 0.0f));
  // It started 0.5 below the gate's centre, so it has covered more than 0.8 in the twelve frames
  // and is clear of the 0.2 high gate.
  EXPECT_GT(ball->GetTransform()->Position().y, kGateY + 0.3f);

  // Speed 0 at x = -1.5 keeps this ball outside the gate, which spans -0.5 to 0.5, while its two
  // seconds run out.
  Ball* waiting = _scene.GateBall({-1.5f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, PlayerType::Player);
  const int withWaiting = _scene.Balls()->TotalBallCount();
  EXPECT_FLOAT_EQ(Look(waiting, "Player")->Alpha(), 0.5f);
  // 120 frames are two seconds at 60 frames per second; one more takes the ball past the end.
  _scene.Frames(121);
  EXPECT_FALSE(waiting->IsSemiTransparent());
  EXPECT_FLOAT_EQ(Look(waiting, "Player")->Alpha(), 1.0f);
  waiting->GetTransform()->SetPosition({0.0f, kGateY, 0.0f});
  _scene.Frames(1);
  EXPECT_TRUE(waiting->IsPooled());
  // The entering ball was already part of the count and has gone back to the pool, yet the total
  // rises by the full 3. TotalBallCount() therefore does not fall when a ball is removed.
  EXPECT_EQ(_scene.Balls()->TotalBallCount(), withWaiting + 3);
}

TEST_F(GateTest, AfterTheEndADeleteGateStillRemovesAndAMultiplyingGateDoesNothing) {
  _scene.Frames(1);
  _scene.AddGate(GateAt(GateType::Increase, 3));
  GateOptions deleting = GateAt(GateType::Delete);
  // This gate spans x 1.5 to 2.5, clear of the first one, so each shot meets exactly one gate.
  deleting.position.x = 2.0f;
  _scene.AddGate(deleting);
  _scene.Frames(1);
  _scene.StartPlay();
  _scene.EndMatch();
  ASSERT_EQ(_scene.Manager()->State(), GameState::End);
  const int total = _scene.Balls()->TotalBallCount();
  Ball* multiplied = Shoot(PlayerType::Player);
  Ball* deleted = Shoot(PlayerType::Player, 2.0f);
  RunIntoGate();
  EXPECT_EQ(_scene.Balls()->TotalBallCount(), total);
  // The shot is a loose ball that is not counted in play, so the active flag tells that it was not
  // returned to the pool.
  EXPECT_TRUE(multiplied->GetGameObject()->ActiveSelf());
  EXPECT_EQ(multiplied->GetMoveVector(), Vector3(0.0f, 1.0f, 0.0f));
  // A deleting gate fades the ball before it is returned, so removal comes some frames after the
  // contact.
  _scene.Frames(5);
  EXPECT_TRUE(deleted->IsPooled());
}

// The ball is a half-transparent gate ball. That state lets a ball pass a multiplying gate but
// does not protect it from a deleting one.
TEST_F(GateTest, ADeleteGateFadesTheOwnersLookThenRemovesTheBall) {
  _scene.Frames(1);
  _scene.AddGate(GateAt(GateType::Delete));
  _scene.Frames(1);
  Ball* ball = _scene.GateBall({0.0f, kGateY - 0.3f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.085f, PlayerType::Enemy);
  const int count = _scene.Balls()->BallCount();
  // The collider going off marks the frame in which the gate took the ball. From then on the ball
  // has no further contacts, though it still counts as in play until the fade ends.
  _scene.Platform().RunUntil([&] { return !ball->GetComponent<engine::CircleCollider2D>()->Enabled(); }, 10);
  EXPECT_TRUE(ball->IsInPlay());
  const float y = ball->GetTransform()->Position().y;
  _scene.Frames(1);
  EXPECT_GT(ball->GetTransform()->Position().y, y);  // keeps moving while it fades
  EXPECT_LT(Look(ball, "Enemy")->Alpha(), 1.0f);
  _scene.Frames(3);
  EXPECT_TRUE(ball->IsPooled());
  // BallCount() follows the balls in play and drops by one, unlike TotalBallCount(), which keeps
  // its value.
  EXPECT_EQ(_scene.Balls()->BallCount(), count - 1);
}

struct ContactStepCase {
  const char* name;
  GateType type;
  int count;
};

class GateContactStepTest : public GateTest, public ::testing::WithParamInterface<ContactStepCase> {};

// A stage's gates are built before the balls, so in a match the gate hears a contact first; a
// deleting gate then switches the ball's collider off and a multiplying gate returns the ball to
// the pool before the ball could hear it. Its step onto the gate's box happens all the same.
TEST_P(GateContactStepTest, TheBallStepsOntoTheGateAlsoWhenTheGateHearsFirst) {
  const ContactStepCase& c = GetParam();
  _scene.AddGate(GateAt(c.type, c.count));  // before the first frame: older than every pooled ball
  _scene.Frames(1);
  _scene.StartPlay();
  _scene.Frames(1);
  Ball* ball = Shoot(PlayerType::Player);
  auto* collider = ball->GetComponent<engine::CircleCollider2D>();
  // Stops in the frame of the contact, before the balls fly on and the contact point can no longer
  // be read. A deleting gate shows by the disabled collider, a multiplying gate by the pooled
  // ball.
  ASSERT_TRUE(_scene.Platform().RunUntil([&] { return ball->IsPooled() || !collider->Enabled(); }, 12));
  // The nearest point of the gate's box to a ball coming from straight below: its bottom edge.
  const Vector3 contact{0.0f, kGateY - 0.1f, Ball::kContactDepth};
  std::vector<Ball*> starts = GateBalls();
  // The deleted ball is still there and shows its own position. With a multiplying gate the
  // entering ball has been pooled, so the step shows in where the new balls start.
  if (c.type == GateType::Delete) starts = {ball};
  ASSERT_EQ(starts.size(), static_cast<std::size_t>(c.type == GateType::Delete ? 1 : c.count));
  for (const Ball* b : starts) {
    const Vector3 at = b->GetTransform()->Position();
    EXPECT_NEAR(at.x, contact.x, kTolerance);
    EXPECT_NEAR(at.y, contact.y, kTolerance);
    // The depth has to be the constant itself, so it is compared exactly, while x and y result
    // from movement and contact and get a tolerance.
    EXPECT_EQ(at.z, contact.z);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, GateContactStepTest,
                         ::testing::Values(ContactStepCase{"Delete", GateType::Delete, 0},
                                           ContactStepCase{"Increase", GateType::Increase, 3}),
                         testing_support::ByName());

// The shot is opaque and the match is in play, the state in which a multiplying gate would act.
// Passing through unchanged is therefore due to the type.
TEST_F(GateTest, ANoneGateLetsBallsPass) {
  _scene.Frames(1);
  _scene.StartPlay();
  _scene.AddGate(GateAt(GateType::None));
  _scene.Frames(1);
  const int total = _scene.Balls()->TotalBallCount();
  Ball* ball = Shoot(PlayerType::Player);
  RunIntoGate();
  EXPECT_TRUE(ball->GetGameObject()->ActiveSelf());
  EXPECT_EQ(ball->GetMoveVector(), Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(_scene.Balls()->TotalBallCount(), total);
}

// firstTarget is the end the gate heads for first and loopEnd the opposite one. firstDuration is
// shorter than a full leg because the gate starts somewhere inside its span.
struct SlideCase {
  bool isRightMove;
  float x;
  float moveWidthRate;
  float firstTarget;
  float firstDuration;
  float loopEnd;
};

class GateSlideTest : public GateTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(GateSlideTest, SlidesBetweenTheEndsOfItsSpan) {
  const SlideCase& c = GetParam();
  GateOptions options = GateAt(GateType::None);
  options.position = {c.x, 0.0f};
  options.isMoveGate = true;
  options.moveTime = 2.0f;
  options.moveWidthRate = c.moveWidthRate;
  options.isRightMove = c.isRightMove;
  Gate* gate = _scene.AddGate(options);
  _scene.Frames(1);
  // The ends are symmetric, so the larger of the two targets is the right end whichever way the
  // gate starts.
  EXPECT_NEAR(gate->LeftEnd(), -std::max(c.firstTarget, c.loopEnd), 1e-5f);
  EXPECT_NEAR(gate->RightEnd(), std::max(c.firstTarget, c.loopEnd), 1e-5f);
  EXPECT_NEAR(gate->MoveTween().Duration(false), c.firstDuration, 1e-4f);

  // The cast rounds down: 0.813 s is 48.8 frames and becomes 48. After 46 of them the gate must
  // still be on its way, and three more take it past the end of the leg.
  const int firstFrames = static_cast<int>(c.firstDuration * 60.0f);
  _scene.Frames(firstFrames - 2);
  // Compares the distance covered with the whole leg, which works for both directions.
  EXPECT_LT(std::fabs(gate->GetTransform()->Position().x - c.x), std::fabs(c.firstTarget - c.x));
  _scene.Frames(3);
  EXPECT_NEAR(gate->GetTransform()->Position().x, c.firstTarget, 1e-3f);
  // Then back and forth, 2 s per leg, without end.
  EXPECT_NEAR(gate->MoveTween().Duration(false), 2.0f, 1e-5f);
  // 120 frames are one 2 s leg, so the gate is at the opposite end, and after another 120 back at
  // the first.
  _scene.Frames(120);
  EXPECT_NEAR(gate->GetTransform()->Position().x, c.loopEnd, 1e-2f);
  _scene.Frames(120);
  EXPECT_NEAR(gate->GetTransform()->Position().x, c.firstTarget, 1e-2f);
  EXPECT_TRUE(gate->MoveTween().IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Slides, GateSlideTest,
                         ::testing::Values(
                             // 5.36 span, 1.0 wide: ends at -2.18 and 2.18, the first leg 2 x 2.18 / 5.36 = 0.813 s.
                             SlideCase{true, 0.0f, 1.0f, 2.18f, 2.0f * 2.18f / 5.36f, -2.18f},
                             SlideCase{false, 0.5f, 1.0f, -2.18f, 2.0f * 2.68f / 5.36f, 2.18f},
                             // Half the field: 2.68 span, ends at -0.84 and 0.84.
                             SlideCase{true, 0.0f, 0.5f, 0.84f, 2.0f * 0.84f / 2.68f, -0.84f}),
                         [](const auto& testCase) {
                           const SlideCase& c = testCase.param;
                           // The first and third cases both go right from 0, so the width rate has
                           // to be part of the name to keep the names unique.
                           return testing_support::CaseName(c.isRightMove ? "Right" : "Left", "From", c.x, "Width",
                                                            c.moveWidthRate);
                         });

// One second passes without movement. The tween may be asked for even though no slide was started,
// and it then reports that it is not active.
TEST_F(GateTest, AStillGateStaysWhereItWasPlaced) {
  GateOptions options = GateAt(GateType::None);
  options.position = {0.7f, 0.0f};
  Gate* gate = _scene.AddGate(options);
  _scene.Frames(60);
  EXPECT_FLOAT_EQ(gate->GetTransform()->Position().x, 0.7f);
  EXPECT_FALSE(gate->MoveTween().IsActive());
}

}  // namespace
