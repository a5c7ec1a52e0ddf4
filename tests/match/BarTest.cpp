// Paddles: movement towards the target, snapping, boosts, the enemy's choice of ball, stopping
// when play ends, and the fire telegraph.
#include <gtest/gtest.h>

#include <cmath>

#include "BarTestScene.h"
#include "engine/input/ScriptedTouch.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ParamName.h"

namespace {

using bar_testing::BarTestScene;
using bar_testing::SceneOptions;
using engine::Vector2;

// Drives paddles frame by frame inside a real match and reads back position, velocity and overlay
// state. The shared movement steps are tested on a bare paddle whose target the test sets, the
// enemy's choice through its scoring function and through still balls, and the player's paddle
// through scripted touches. A paddle needs one frame to start before its tuning and width can be
// relied on, and the two real paddles move only between the start and the end of play. Touch calls
// advance the engine themselves, so checks may follow them without a call to Frames.
constexpr float kFrame = engine::HeadlessPlatform::kFrameSeconds;

// A paddle whose target the test sets, to drive the shared steps directly.
class TestBar : public BarBase {
 public:
  // Sets the target and the moving flag together: the flag is what marks the paddle as travelling,
  // and the base class clears it on arrival.
  void Aim(Vector2 target) {
    _targetPosition = target;
    _isMove = true;
  }
  // Stands in for the shot timer, so the telegraph can be tested without any balls being fired.
  void MakeFireAnimationDue() { _canFireAnimation = true; }
  bool IsMove() const { return _isMove; }
  bool CanFireAnimation() const { return _canFireAnimation; }
};

// Plain pointers to parts that belong to the paddle's game objects. They own nothing and are
// usable only while the scene that was alive at creation still is.
struct TestBarParts {
  TestBar* bar;
  engine::Rigidbody2D* body;
  engine::SpriteRenderer* sprite;
  engine::BoxCollider2D* collider;
  engine::SpriteRenderer* overlay;
};

// Builds a paddle outside the field, at y = 0, with the same parts as a real one. A BarTestScene
// must exist first, since the paddle reads its tuning from that scene when it starts on the next
// frame.
TestBarParts MakeTestBar(float x = 0.0f) {
  engine::GameObject* root = engine::GameObject::Create("TestBar");
  // Kept inactive until Configure has handed over the parts, so the paddle cannot wake up without
  // them.
  root->SetActive(false);
  root->GetTransform()->SetPosition({x, 0.0f, 0.0f});
  TestBarParts parts{};
  parts.body = &root->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  parts.sprite = &root->AddComponent<engine::SpriteRenderer>(engine::Sprite::Rect(), Vector2{1.0f, 0.16f});
  parts.collider = &root->AddComponent<engine::BoxCollider2D>(Vector2{1.0f, 0.16f});
  // The overlay is a child with the name that Overlay() looks up on the real paddles.
  engine::GameObject* overlay = engine::GameObject::Create("FireAnimation", root->GetTransform());
  parts.overlay = &overlay->AddComponent<engine::SpriteRenderer>(engine::Sprite::Rect(), Vector2{1.0f, 0.16f});
  overlay->SetActive(false);
  parts.bar = &root->AddComponent<TestBar>();
  parts.bar->Configure({parts.body, parts.sprite, parts.collider, parts.overlay});
  root->SetActive(true);
  return parts;
}

float X(const engine::Component* component) { return component->GetTransform()->Position().x; }
float VelocityX(const BarBase* bar) { return bar->GetComponent<engine::Rigidbody2D>()->Velocity().x; }
bool OverlayActive(const engine::SpriteRenderer* overlay) { return overlay->GetGameObject()->ActiveSelf(); }
// Finds the overlay by child name. This has to work while the overlay is switched off, because the
// tests fetch it before the telegraph first shows.
engine::SpriteRenderer* Overlay(const BarBase* bar) {
  return bar->GetTransform()->Find("FireAnimation")->GetGameObject()->GetComponent<engine::SpriteRenderer>();
}

// ---- shared steps ------------------------------------------------------------------------

struct SnapCase {
  // Signed offset of the target from the paddle, which stands at x = 0; negative is to the left.
  float distance;
  bool snaps;
};

class BarSnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(BarSnapTest, TargetWithinStopDistanceSnapsInTheSameFrame) {
  const SnapCase c = GetParam();
  BarTestScene scene({.barSpeed = 8.0f, .stopDistance = 0.1f});
  TestBarParts parts = MakeTestBar(0.0f);
  scene.Frames(1);  // Start: tuning read, base width taken
  parts.bar->Aim({c.distance, 2.0f});
  scene.Frames(1);
  if (c.snaps) {
    // Compared exactly, because a snap puts the paddle on the target itself and not merely close
    // to it.
    EXPECT_EQ(X(parts.bar), c.distance);
    EXPECT_FALSE(parts.bar->IsMove());
    EXPECT_EQ(parts.body->Velocity(), Vector2::Zero());
  } else {
    EXPECT_TRUE(parts.bar->IsMove());
    // Velocity is the remaining distance times the speed: for 0.12 that is 0.12 x 8 = 0.96, for
    // -0.5 it is -4.
    EXPECT_FLOAT_EQ(parts.body->Velocity().x, c.distance * 8.0f);
    EXPECT_EQ(parts.body->Velocity().y, 0.0f);
  }
  // Only x follows the target.
  EXPECT_EQ(parts.bar->GetTransform()->Position().y, 0.0f);
}

// The stop distance of 0.1 counts as inside on both sides, and 0.12 is just outside. A target at
// distance 0 must also end the move, otherwise the paddle would stay flagged as moving.
INSTANTIATE_TEST_SUITE_P(Distances, BarSnapTest,
                         ::testing::Values(SnapCase{0.1f, true}, SnapCase{-0.1f, true}, SnapCase{0.03f, true},
                                           SnapCase{0.0f, true}, SnapCase{0.12f, false}, SnapCase{-0.5f, false}),
                         [](const auto& testCase) {
                           return testing_support::CaseName("Distance", testCase.param.distance);
                         });

TEST(BarBaseTest, SlowsDownAsItNearsTheTargetAndReportsItsOffset) {
  BarTestScene scene;
  TestBarParts parts = MakeTestBar(0.0f);
  scene.Frames(1);
  parts.bar->Aim({2.0f, 0.0f});
  scene.Frames(1);
  // The reported offset is the one the velocity was computed from, taken before the body moved, so
  // it is still the full 2.0 although the paddle has already advanced.
  EXPECT_FLOAT_EQ(parts.bar->GetMoveVectorX(), 2.0f);
  const float first = parts.body->Velocity().x;
  const float afterFirst = X(parts.bar);
  EXPECT_FLOAT_EQ(afterFirst, first * kFrame);  // the body moved it by its velocity
  scene.Frames(1);
  const float second = parts.body->Velocity().x;
  EXPECT_GT(first, second);
  EXPECT_GT(second, 0.0f);
  // One frame later the offset has shrunk by exactly the first frame's travel, which is why the
  // velocity falls as well.
  EXPECT_FLOAT_EQ(parts.bar->GetMoveVectorX(), 2.0f - afterFirst);
  // It arrives and rests exactly on the target.
  scene.Platform().RunUntil([&] { return !parts.bar->IsMove(); }, 120);
  EXPECT_FLOAT_EQ(X(parts.bar), 2.0f);
  scene.Frames(1);
  EXPECT_EQ(parts.body->Velocity(), Vector2::Zero());
}

TEST(BarBaseTest, SpeedBoostReplacesThePreviousFactor) {
  BarTestScene scene;
  TestBarParts parts = MakeTestBar(0.0f);
  scene.Frames(1);
  parts.bar->SetBoostBarSpeed(2.0f);
  parts.bar->SetBoostBarSpeed(3.0f);
  parts.bar->Aim({-1.0f, 0.0f});
  scene.Frames(1);
  // The last factor alone counts: -1 x 8 x 3 = -24. Multiplying the two boosts together would give
  // -48.
  EXPECT_FLOAT_EQ(parts.body->Velocity().x, -1.0f * 8.0f * 3.0f);
}

TEST(BarBaseTest, SizeBoostsReplaceEachOtherAndTheColliderFollows) {
  BarTestScene scene;
  scene.Frames(1);
  BarBase* bar = scene.field.playerBar;
  // Read after the first frame, since the base width is taken when the paddle starts. Later boosts
  // are measured against this value.
  const float baseWidth = bar->BarWidth();
  ASSERT_GT(baseWidth, 0.0f);
  auto* sprite = bar->GetComponent<engine::SpriteRenderer>();
  auto* collider = bar->GetComponent<engine::BoxCollider2D>();
  const float height = sprite->Size().y;
  const float colliderHeight = collider->Size().y;

  bar->SetBoostBarSize(1.5f);
  EXPECT_FLOAT_EQ(bar->BarWidth(), baseWidth * 1.5f);
  // Applied to the base width, not to the current one: the result is 2 times the base, where
  // stacking on the earlier 1.5 would give 3 times. Only widths change; both heights must stay as
  // they were.
  bar->SetBoostBarSize(2.0f);
  EXPECT_FLOAT_EQ(bar->BarWidth(), baseWidth * 2.0f);
  EXPECT_FLOAT_EQ(sprite->Size().x, baseWidth * 2.0f);
  EXPECT_FLOAT_EQ(collider->Size().x, baseWidth * 2.0f);
  EXPECT_FLOAT_EQ(sprite->Size().y, height);
  EXPECT_FLOAT_EQ(collider->Size().y, colliderHeight);
}

TEST(BarBaseTest, TelegraphFadesInShrinksOntoThePaddleAndEnds) {
  BarTestScene scene;
  TestBarParts parts = MakeTestBar(0.0f);
  scene.Frames(1);
  parts.bar->SetBoostBarSize(2.0f);
  // A colour with three different channels, so the red check below shows that the fade changes the
  // alpha and leaves the tint alone.
  parts.overlay->SetColor(engine::Color::Hex(0x336699, 1.0f));
  parts.bar->MakeFireAnimationDue();
  // Far enough away that the paddle does not snap in the next frame; a telegraph begins only on a
  // moving paddle.
  parts.bar->Aim({3.0f, 0.0f});
  scene.Frames(1);
  ASSERT_TRUE(OverlayActive(parts.overlay));
  const engine::Vector3 scale = parts.overlay->GetTransform()->LocalScale();
  // One frame into the shrink from (2 x 1.15, 1.5) towards (2, 1).
  EXPECT_LT(scale.x, 2.0f * 1.15f);
  EXPECT_GT(scale.x, 2.0f);
  EXPECT_GT(scale.y, 1.0f);
  EXPECT_EQ(scale.z, 0.0f);
  EXPECT_GT(parts.overlay->Alpha(), 0.0f);
  EXPECT_LT(parts.overlay->Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(parts.overlay->GetColor().r, engine::Color::Hex(0x336699).r);

  scene.Platform().RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(parts.overlay->Alpha(), 0.5f);
  // The due flag stays set while the telegraph is running and is cleared when it ends, together
  // with the overlay being switched off.
  EXPECT_TRUE(parts.bar->CanFireAnimation());
  scene.Platform().RunSeconds(0.6f);
  EXPECT_FALSE(OverlayActive(parts.overlay));
  EXPECT_FALSE(parts.bar->CanFireAnimation());
  EXPECT_FLOAT_EQ(parts.overlay->GetTransform()->LocalScale().x, 2.0f);
}

TEST(BarBaseTest, TelegraphDueAtRestWaitsUntilThePaddleMoves) {
  BarTestScene scene;
  TestBarParts parts = MakeTestBar(0.0f);
  scene.Frames(1);
  parts.bar->MakeFireAnimationDue();
  // Waiting neither shows the overlay nor uses up the flag, so the telegraph is still owed when
  // the paddle gets a target.
  scene.Frames(30);
  EXPECT_FALSE(OverlayActive(parts.overlay));
  EXPECT_TRUE(parts.bar->CanFireAnimation());
  parts.bar->Aim({1.0f, 0.0f});
  scene.Frames(1);
  EXPECT_TRUE(OverlayActive(parts.overlay));
}

// ---- the enemy's choice ------------------------------------------------------------------

struct ScoreCase {
  const char* what;
  // Negative y is below the paddle, which is the side the enemy's balls are scored on.
  Vector2 offset;  // ball position relative to the paddle
  float moveVectorY;
  // The side the ball belongs to, not the side it is heading for.
  PlayerType side;
  int score;
};

class BarEnemyScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(BarEnemyScoreTest, ScoresTheBall) {
  const ScoreCase c = GetParam();
  // An off-centre paddle, so a score worked out from absolute positions instead of offsets would
  // fail.
  const Vector2 bar{0.7f, 3.6f};
  EXPECT_EQ(BarEnemy::ScoreBall(bar, bar + c.offset, c.moveVectorY, c.side), c.score) << c.what;
}

// The rows fit these points: 10 for moving up, 6 for a player's ball, 10, 5 or 3 for a height gap
// up to 0.5, 1 or 2, and 4 or 2 for lying up to 0.5 or 1 to the left. Limits are inclusive. A ball
// to the right gets the full 4, so the second row is 3 + 4 = 7; the first is 10 + 6 + 10 + 4 = 30.
INSTANTIATE_TEST_SUITE_P(
    Table, BarEnemyScoreTest,
    ::testing::Values(ScoreCase{"player ball up, 0.4 below, 0.3 left", {-0.3f, -0.4f}, 1.0f, PlayerType::Player, 30},
                      ScoreCase{"own ball down, 1.5 below, 3 right", {3.0f, -1.5f}, -1.0f, PlayerType::Enemy, 7},
                      ScoreCase{"own ball down, 3 below, 2 left", {-2.0f, -3.0f}, -1.0f, PlayerType::Enemy, 0},
                      ScoreCase{"player ball down, 3 below, 2 left", {-2.0f, -3.0f}, -1.0f, PlayerType::Player, 6},
                      ScoreCase{"dy exactly 0.5", {0.0f, -0.5f}, 0.0f, PlayerType::Enemy, 14},
                      ScoreCase{"dy exactly 1", {-0.75f, -1.0f}, 0.0f, PlayerType::Enemy, 7},
                      ScoreCase{"dy exactly 2", {-5.0f, -2.0f}, 0.0f, PlayerType::Enemy, 3},
                      ScoreCase{"dx exactly 0.5", {-0.5f, -3.0f}, 0.0f, PlayerType::Enemy, 4},
                      ScoreCase{"dx exactly 1", {-1.0f, -3.0f}, 0.0f, PlayerType::Enemy, 2}),
    [](const auto& testCase) { return testing_support::CaseName(testCase.param.what); });

// The x the enemy is heading for, from the velocity of the frame that just ran from startX.
float EnemyTargetX(const BarTestScene& scene, float startX, float barSpeed = 8.0f) {
  // Inverts velocity = (target - start) x speed: from 0 at speed 8, a velocity of -16 means a
  // target of -2. startX must be read before the frame runs, and the result holds only without a
  // speed boost and when the paddle did not snap.
  return startX + VelocityX(scene.field.enemyBar) / barSpeed;
}

TEST(BarEnemyTest, HeadsForTheMostThreateningBallFirstOfTheBestWinningATie) {
  BarTestScene scene;
  scene.Frames(1);
  scene.StillBall({-2.0f, 0.6f}, {0.0f, -1.0f}, PlayerType::Enemy);  // 0
  scene.StillBall({1.3f, 3.3f}, {0.0f, 1.0f}, PlayerType::Player);   // 10 + 6 + 10 + 4 = 30
  scene.StillBall({1.7f, 3.7f}, {0.0f, 1.0f}, PlayerType::Player);   // above the paddle: skipped
  scene.StillBall({-0.2f, 3.2f}, {0.0f, 1.0f}, PlayerType::Player);  // 30 too, but later
  // Started once the balls are all in the list, because the enemy decides on the first frame of
  // play and would miss later ones. The order of creation matters too, as it settles the tie at
  // 30.
  scene.StartPlay();
  scene.Frames(1);
  EXPECT_NEAR(EnemyTargetX(scene, 0.0f), 1.3f, 1e-4f);
}

TEST(BarEnemyTest, ABallScoringBelowSixIsNeverChasedButAPlayerBallOfSixIs) {
  BarTestScene scene;
  scene.Frames(1);
  Ball* own = scene.StillBall({-2.0f, 0.6f}, {0.0f, -1.0f}, PlayerType::Enemy);
  scene.StartPlay();
  scene.Frames(20);
  // This ball earns no points at all, being the enemy's own, moving down, far below and 2 to the
  // left.
  EXPECT_EQ(VelocityX(scene.field.enemyBar), 0.0f);
  EXPECT_EQ(X(scene.field.enemyBar), 0.0f);

  scene.manager->DeleteBall(own);
  // Same place and direction as before, so the owner is the only difference. It adds 6 points,
  // which is just enough to be chased.
  scene.StillBall({-2.0f, 0.6f}, {0.0f, -1.0f}, PlayerType::Player);
  scene.Frames(1);  // no decision is pending: a new one is made every frame until a ball qualifies
  EXPECT_NEAR(EnemyTargetX(scene, 0.0f), -2.0f, 1e-4f);
}

TEST(BarEnemyTest, DecidesOncePerTapIntervalAndDriftsToTheMiddleWhenNothingQualifies) {
  // A slow paddle, so it is still travelling at the next decision.
  BarTestScene scene({.barSpeed = 1.0f, .tapInterval = 0.5f});
  scene.Frames(1);
  Ball* ball = scene.StillBall({-2.0f, 3.0f}, {0.0f, 1.0f}, PlayerType::Player);
  scene.StartPlay();
  scene.Frames(1);
  EXPECT_NEAR(EnemyTargetX(scene, 0.0f, 1.0f), -2.0f, 1e-4f);

  // The ball goes; the paddle keeps its target until the next decision, 0.5 s later.
  scene.manager->DeleteBall(ball);
  // These 20 frames and the next one still fall inside the first interval, so the target must
  // remain -2 even though its ball is gone.
  scene.Frames(20);
  float before = X(scene.field.enemyBar);
  scene.Frames(1);
  EXPECT_NEAR(EnemyTargetX(scene, before, 1.0f), -2.0f, 1e-3f);
  // Counting the deciding frame as the first, this runs up to frame 30; the single frame after it
  // is the 31st, on which the next decision falls.
  scene.Frames(8);
  before = X(scene.field.enemyBar);
  scene.Frames(1);
  // Next decision: nothing qualifies, the target is reset to x = 0 and it keeps travelling.
  ASSERT_LT(before, -0.5f);
  EXPECT_NEAR(EnemyTargetX(scene, before, 1.0f), 0.0f, 1e-3f);
  // The paddle is left of the middle, so a positive velocity shows that it has turned back.
  EXPECT_GT(VelocityX(scene.field.enemyBar), 0.0f);
}

// ---- play state --------------------------------------------------------------------------

TEST(BarTest, PlayerPaddleFollowsTheFingersXOnlyDuringPlay) {
  BarTestScene scene;
  scene.Frames(1);
  engine::ScriptedTouch finger(scene.Platform().GetEngine());
  finger.Down(scene.ScreenPoint({1.5f, 0.0f}));
  scene.Frames(10);
  EXPECT_EQ(X(scene.field.playerBar), 0.0f);  // Before: held still

  scene.StartPlay();
  // Moving to the same point feeds the touch in again now that play has started, and it advances
  // the frame that the next check reads.
  finger.Move(scene.ScreenPoint({1.5f, 0.0f}));
  EXPECT_NEAR(scene.field.playerBar->GetMoveVectorX(), 1.5f, 1e-4f);
  scene.Platform().RunUntil([&] { return std::fabs(X(scene.field.playerBar) - 1.5f) < 1e-4f; }, 120);
  EXPECT_NEAR(X(scene.field.playerBar), 1.5f, 1e-4f);
  // The finger is at world y = 0, far from the paddle's row, yet only its x is followed.
  EXPECT_FLOAT_EQ(scene.field.playerBar->GetTransform()->Position().y, field_content::kPlayerBarY);
  finger.Up();
}

TEST(BarTest, BothPaddlesStopOnTheirNextFrameWhenPlayEnds) {
  BarTestScene scene;
  scene.Frames(1);
  scene.StillBall({-2.0f, 3.0f}, {0.0f, 1.0f}, PlayerType::Player);
  scene.StartPlay();
  engine::ScriptedTouch finger(scene.Platform().GetEngine());
  finger.Down(scene.ScreenPoint({2.0f, 0.0f}));
  finger.Move(scene.ScreenPoint({2.0f, 0.0f}));
  // Both paddles must be in motion first, or the zero velocities after the end of play would prove
  // nothing.
  ASSERT_NE(VelocityX(scene.field.playerBar), 0.0f);
  ASSERT_NE(VelocityX(scene.field.enemyBar), 0.0f);

  scene.manager->GameOver();
  finger.Move(scene.ScreenPoint({2.0f, 0.0f}));
  EXPECT_EQ(VelocityX(scene.field.playerBar), 0.0f);
  EXPECT_EQ(VelocityX(scene.field.enemyBar), 0.0f);
  const float playerX = X(scene.field.playerBar);
  const float enemyX = X(scene.field.enemyBar);
  // A new finger position after the end must not restart the player's paddle, and the enemy must
  // not coast on towards its ball.
  finger.Move(scene.ScreenPoint({-2.0f, 0.0f}));
  EXPECT_EQ(X(scene.field.playerBar), playerX);
  EXPECT_EQ(X(scene.field.enemyBar), enemyX);
}

// ---- fire telegraph of the sides ---------------------------------------------------------

TEST(BarTest, PlayerTelegraphFallingDueWhileHeldStillShowsOnceThePaddleMoves) {
  BarTestScene scene({.fireBalls = true});
  scene.Frames(1);
  scene.StartPlay();
  engine::SpriteRenderer* overlay = Overlay(scene.field.playerBar);
  // Through the window and past it without moving.
  scene.Frames(2);
  // Asserted so that a timer which never gets this low fails here, instead of letting the overlay
  // check pass too early.
  ASSERT_TRUE(scene.Platform().RunUntil([&] { return scene.manager->GetPlayerBallFireWaitTime() < 0.55f; }, 120));
  EXPECT_FALSE(OverlayActive(overlay));

  engine::ScriptedTouch finger(scene.Platform().GetEngine());
  finger.Down(scene.ScreenPoint({1.5f, 0.0f}));
  // The touch gives the paddle a target and the pending telegraph appears at once, without waiting
  // for the next shot's window.
  EXPECT_TRUE(OverlayActive(overlay));
  finger.Up();
}

// Moves the player's paddle back and forth for `seconds` (the enemy chases the player's
// balls), reporting whether each side's overlay ever showed.
struct TelegraphsShown {
  bool player = false;
  bool enemy = false;
};
TelegraphsShown TelegraphsShownWhileMoving(BarTestScene& scene, float seconds) {
  engine::ScriptedTouch finger(scene.Platform().GetEngine());
  engine::SpriteRenderer* playerOverlay = Overlay(scene.field.playerBar);
  engine::SpriteRenderer* enemyOverlay = Overlay(scene.field.enemyBar);
  TelegraphsShown shown;
  finger.Down(scene.ScreenPoint({1.5f, 0.0f}));
  // The finger moves once per pass and so advances the frames itself, which is how a number of
  // seconds becomes a number of passes.
  const int frames = static_cast<int>(seconds / kFrame);
  for (int i = 0; i < frames; ++i) {
    // Switches sides every 20 passes: 0 to 19 aim at -1.5, 20 to 39 at 1.5. With a fixed target
    // the paddle would come to rest, and a telegraph cannot begin at rest.
    const float x = (i / 20) % 2 == 0 ? -1.5f : 1.5f;
    finger.Move(scene.ScreenPoint({x, 0.0f}));
    // Remembers any showing, since the overlay is switched off again when its telegraph ends.
    shown.player = shown.player || OverlayActive(playerOverlay);
    shown.enemy = shown.enemy || OverlayActive(enemyOverlay);
  }
  finger.Up();
  return shown;
}

TEST(BarTest, TelegraphShowsWhenTheIntervalReachesTheWindow) {
  BarTestScene scene({.fireBalls = true});
  scene.Frames(1);
  scene.StartPlay();
  // At 1.0 s between shots, five seconds take in several shots, so both sides pass through their
  // window more than once.
  const TelegraphsShown shown = TelegraphsShownWhileMoving(scene, 5.0f);
  EXPECT_TRUE(shown.player);
  EXPECT_TRUE(shown.enemy);
}

TEST(BarTest, NoTelegraphWhenTheTimeBetweenShotsIsBelowTheWindow) {
  BarTestScene scene({.fireBalls = true});
  scene.Frames(1);
  // Set before play starts, so no interval at the full 1.0 s can slip in and show a telegraph.
  scene.ballManager->SetPlayerBoostTime(0.55f);  // 1.0 s at level 1 -> 0.55 s
  scene.ballManager->SetEnemyBoostTime(0.55f);
  scene.StartPlay();
  // The same drive as in the test above, so the missing telegraph is due to the shorter interval
  // and not to a resting paddle.
  const TelegraphsShown shown = TelegraphsShownWhileMoving(scene, 5.0f);
  EXPECT_FALSE(shown.player);
  EXPECT_FALSE(shown.enemy);
}

}  // namespace
