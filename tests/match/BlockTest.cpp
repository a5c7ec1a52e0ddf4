#include "match/Block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "StageHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "match/Ball.h"
#include "match/Gate.h"
#include "match/Item.h"
#include "ui/UIUtility.h"

using stage_testing::MakeBlock;
using stage_testing::StageHarness;

namespace {

// Which colour step shows: the index of the one active colour sprite (-1 for none or several).
int ShownStep(const Block& block) {
  int shown = -1;
  for (int i = 0; i < Block::kColorStepCount; ++i) {
    const engine::Transform* step = block.GetTransform()->Find("Color" + std::to_string(i));
    if (step == nullptr) return -1;
    if (step->GetGameObject()->ActiveSelf()) {
      if (shown != -1) return -1;
      shown = i;
    }
  }
  return shown;
}

const engine::TextMesh& HpText(const Block& block) {
  return *block.GetTransform()->Find("HpText")->GetGameObject()->GetComponent<engine::TextMesh>();
}

std::vector<engine::BoxCollider2D*> HitBoxes(const Block& block) {
  std::vector<engine::BoxCollider2D*> out;
  for (const char* face : {"Right", "Left", "Bottom", "Top"}) {
    out.push_back(block.GetTransform()->Find(face)->GetGameObject()->GetComponent<engine::BoxCollider2D>());
  }
  return out;
}

StageLayout TwoBlocks(float strongHp, float otherHp) {
  StageLayout layout;
  layout.name = "test";
  layout.blocks = {MakeBlock(1, {-0.42f, 0.0f}, strongHp), MakeBlock(2, {0.42f, 0.0f}, otherHp)};
  return layout;
}

TEST(BlockTest, StartingStepFollowsTheShareOfTheStrongestBlock) {
  StageHarness h;
  StageLayout layout;
  layout.blocks = {MakeBlock(1, {-0.84f, 0.0f}, 100.0f), MakeBlock(2, {0.0f, 0.0f}, 50.0f),
                   MakeBlock(3, {0.84f, 0.0f}, 25.0f)};
  h.Start(layout);
  h.Begin();
  EXPECT_EQ(ShownStep(*h.BlockAt(0)), 0);  // p = 99
  EXPECT_EQ(ShownStep(*h.BlockAt(1)), 2);  // p = floor(50.5) = 50
  EXPECT_EQ(ShownStep(*h.BlockAt(2)), 3);  // p = floor(25.75) = 25
  EXPECT_EQ(HpText(*h.BlockAt(1)).Text(), "50");
  EXPECT_EQ(HpText(*h.BlockAt(1)).GetColor(), engine::Color::White());
}

TEST(BlockTest, StepFallsWithTheHitPointsLeft) {
  struct Case {
    float hpLeft;  // of a block as strong as the stage's strongest (100)
    int step;
  };
  const Case cases[] = {{100.0f, 0}, {85.0f, 0}, {70.0f, 1}, {50.0f, 2}, {30.0f, 3}, {25.0f, 3}, {10.0f, 4}, {1.0f, 4}};
  for (const Case& c : cases) {
    StageHarness h;
    h.Start(TwoBlocks(100.0f, 100.0f));
    h.Begin();
    Block& block = *h.BlockAt(1);
    if (c.hpLeft < 100.0f) block.ReceiveDamage(100.0f - c.hpLeft, PlayerType::Enemy);
    EXPECT_FLOAT_EQ(block.Hp(), c.hpLeft);
    EXPECT_EQ(ShownStep(block), c.step) << "hp " << c.hpLeft;
  }
}

TEST(BlockTest, QuarterBlockNeverShowsTheStrongSteps) {
  StageHarness h;
  h.Start(TwoBlocks(100.0f, 25.0f));
  h.Begin();
  Block& block = *h.BlockAt(1);
  EXPECT_EQ(ShownStep(block), 3);
  for (int i = 0; i < 4; ++i) {
    block.ReceiveDamage(5.0f, PlayerType::Enemy);
    EXPECT_GE(ShownStep(block), 3);
  }
  EXPECT_EQ(ShownStep(block), 4);  // 5 left: p = floor(5.95) = 5
}

TEST(BlockTest, HitToExactlyZeroBreaksTheBlock) {
  StageHarness h;
  h.Start(TwoBlocks(30.0f, 30.0f));
  h.Begin();
  Block& block = *h.BlockAt(1);
  block.ReceiveDamage(10.0f, PlayerType::Player);
  EXPECT_FALSE(block.IsBreak());
  block.ReceiveDamage(20.0f, PlayerType::Player);
  EXPECT_TRUE(block.IsBreak());
  EXPECT_EQ(block.Hp(), 0.0f);
  for (engine::BoxCollider2D* box : HitBoxes(block)) EXPECT_FALSE(box->Enabled());
  EXPECT_EQ(HpText(block).Text(), "0");

  // Only the weakest step stays active, with its renderer off: the break animations show.
  EXPECT_EQ(ShownStep(block), 4);
  EXPECT_FALSE(
      block.GetTransform()->Find("Color4")->GetGameObject()->GetComponent<engine::SpriteRenderer>()->Enabled());
  for (const char* name : {"BreakBlock", "BreakEffect"}) {
    const auto* animator = block.GetTransform()->Find(name)->GetGameObject()->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->Enabled()) << name;
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Main")) << name;
  }
  EXPECT_EQ(h.manager->HitCount(), 2);
  EXPECT_EQ(h.manager->BreakBlockCount(), 1);

  // The number fades and the block swells to 1.5 in 0.3 s.
  h.platform.RunSeconds(0.35f);
  EXPECT_FLOAT_EQ(HpText(block).Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(block.GetTransform()->LocalScale().x, 1.5f);
}

// Far beyond the tables hit points and attacks overflow to infinity.
TEST(BlockTest, AnInfiniteBlockShowsTheInfinitySignAndBreaksOnlyToAnInfiniteHit) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  StageHarness h;
  h.Start(TwoBlocks(kInfinity, kInfinity));
  h.Begin();
  Block& block = *h.BlockAt(1);
  EXPECT_EQ(HpText(block).Text(), UIUtility::kInfinityText);
  block.ReceiveDamage(1e30f, PlayerType::Player);
  EXPECT_FALSE(block.IsBreak());
  EXPECT_EQ(HpText(block).Text(), UIUtility::kInfinityText);
  block.ReceiveDamage(kInfinity, PlayerType::Player);
  EXPECT_TRUE(block.IsBreak());
  EXPECT_EQ(block.Hp(), 0.0f);
  EXPECT_EQ(HpText(block).Text(), "0");
  // Its share of an infinite stage total is no number: it scores nothing, and the score stays one.
  EXPECT_EQ(h.manager->BreakBlockCount(), 1);
  EXPECT_EQ(h.manager->Score(), 0.0f);
}

TEST(BlockTest, HitsOnABrokenBlockAreIgnored) {
  StageHarness h;
  h.Start(TwoBlocks(30.0f, 30.0f));
  h.Begin();
  Block& block = *h.BlockAt(1);
  block.ReceiveDamage(50.0f, PlayerType::Player);
  const float score = h.manager->Score();
  block.ReceiveDamage(50.0f, PlayerType::Player);
  EXPECT_EQ(h.manager->HitCount(), 1);
  EXPECT_EQ(h.manager->BreakBlockCount(), 1);
  EXPECT_EQ(h.manager->Score(), score);
}

TEST(BlockTest, PlayerBreakScoresAndShowsThePopupAboveTheBlock) {
  StageHarness h;
  h.Start(TwoBlocks(30.0f, 30.0f));
  h.Begin();
  Block& block = *h.BlockAt(1);
  block.ReceiveDamage(30.0f, PlayerType::Player);
  EXPECT_EQ(h.VibrateCalls(), 1u);
  const float expected = std::ceil(static_cast<float>(h.manager->BaseLevel()) * 100.0f * (30.0f / 60.0f));
  EXPECT_EQ(h.manager->Score(), expected);

  // The popup starts at the top edge of the block (x of the block, z 0).
  const engine::TextMesh* popup = nullptr;
  for (engine::TextMesh* text : engine::FindObjectsOfType<engine::TextMesh>()) {
    if (text->GetGameObject()->Name() == "GetScoreText" && text->Text().rfind('+', 0) == 0) popup = text;
  }
  ASSERT_NE(popup, nullptr);
  const engine::Vector3 at = popup->GetTransform()->Position();
  EXPECT_FLOAT_EQ(at.x, 0.42f);
  EXPECT_NEAR(at.y, 0.16f, 1e-5f);
}

TEST(BlockTest, EnemyBreakGivesNoScoreButMayPopAnItem) {
  StageHarness h;
  h.Start(TwoBlocks(30.0f, 30.0f), 1, 100);
  h.Begin();
  EXPECT_EQ(engine::FindFirstObjectOfType<Item>(), nullptr);
  h.BlockAt(0)->ReceiveDamage(30.0f, PlayerType::Enemy);
  EXPECT_TRUE(h.BlockAt(0)->IsBreak());
  EXPECT_EQ(h.manager->Score(), 0.0f);
  EXPECT_EQ(h.manager->BreakBlockCount(), 0);
  EXPECT_EQ(h.VibrateCalls(), 0u);
  EXPECT_NE(engine::FindFirstObjectOfType<Item>(), nullptr);
}

TEST(BlockTest, QuickHitsUpdateTheNumberButDoNotRestartThePulse) {
  StageHarness h;
  h.Start(TwoBlocks(100.0f, 100.0f));
  h.Begin();
  Block& block = *h.BlockAt(1);
  block.ReceiveDamage(10.0f, PlayerType::Enemy);
  EXPECT_TRUE(block.IsHitAnimationPlaying());
  h.platform.RunFrames(3);
  EXPECT_GT(block.GetTransform()->LocalScale().x, 1.0f);
  block.ReceiveDamage(10.0f, PlayerType::Enemy);
  EXPECT_EQ(HpText(block).Text(), "80");
  // The pulse lasts 2 x 0.075 s from the first hit: nine frames, not nine after the second.
  h.platform.RunFrames(6);
  EXPECT_FALSE(block.IsHitAnimationPlaying());
  EXPECT_FLOAT_EQ(block.GetTransform()->LocalScale().x, 1.0f);
  // Once it has ended, the next hit plays it again.
  block.ReceiveDamage(10.0f, PlayerType::Enemy);
  EXPECT_TRUE(block.IsHitAnimationPlaying());
}

TEST(BlockTest, BallMovingUpDamagesTheBlockAndIsSentBackDown) {
  StageHarness h;
  h.Start(TwoBlocks(1000.0f, 1000.0f));
  h.Begin();
  h.manager->GameStart();
  Block& block = *h.BlockAt(0);
  Ball* ball = h.MakeBall(PlayerType::Player, {-0.42f, -0.6f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.085f);
  ASSERT_TRUE(h.platform.RunUntil([&] { return block.Hp() < 1000.0f; }, 30));
  EXPECT_FLOAT_EQ(block.Hp(), 1000.0f - ball->GetAttack());
  h.platform.RunFrame();
  EXPECT_LT(ball->GetMoveVector().y, 0.0f);
  EXPECT_LT(ball->GetTransform()->Position().y, -0.16f);  // outside the block, below it
  EXPECT_EQ(h.BlockAt(1)->Hp(), 1000.0f);
}

TEST(BlockTest, BallContactsOutsidePlayDoNoDamage) {
  for (const bool ended : {false, true}) {
    StageHarness h;
    h.Start(TwoBlocks(1000.0f, 1000.0f));
    h.Begin();
    if (ended) {
      h.manager->GameStart();
      h.manager->GameOver();
      ASSERT_EQ(h.manager->State(), GameState::End);
    }
    Block& block = *h.BlockAt(0);
    Ball* ball = h.MakeBall(PlayerType::Player, {-0.42f, -0.6f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.085f);
    ASSERT_TRUE(h.platform.RunUntil([&] { return ball->GetMoveVector().y < 0.0f; }, 30));  // it bounced
    EXPECT_EQ(block.Hp(), 1000.0f) << (ended ? "End" : "Before");
    EXPECT_EQ(h.manager->HitCount(), 0);
    EXPECT_FALSE(ball->IsWaitCollisionTime());
  }
}

// Contacts found in one physics step are all delivered, in the order the colliders were made.
// The shipped field and stages build barriers before blocks and blocks before gates, and no
// block lies within a ball of a barrier, so no shipped stage lets a block hear a ball that a
// barrier or gate took earlier in the step; a gate built before the stage shows the rule.
TEST(BlockTest, ABallThatAGateTookEarlierInTheSameStepDoesNoDamage) {
  StageHarness h;
  engine::GameObject* gateObject = engine::GameObject::Create("DeletingGate");
  gateObject->GetTransform()->SetPosition({-0.42f, -0.3f, 0.0f});
  gateObject->AddComponent<engine::BoxCollider2D>(engine::Vector2{0.5f, 0.1f}).SetIsTrigger(true);
  Gate::Setup gate;
  gate.gateType = GateType::Delete;
  gateObject->AddComponent<Gate>().Configure(gate);
  h.Start(TwoBlocks(1000.0f, 1000.0f));
  h.Begin();
  h.manager->GameStart();
  // Between the gate's top (-0.25) and the first block's bottom (-0.16), touching both.
  Ball* ball = h.MakeBall(PlayerType::Player, {-0.42f, -0.205f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f);
  h.platform.RunFrame();
  EXPECT_FALSE(ball->GetComponent<engine::CircleCollider2D>()->Enabled());  // the gate took it
  EXPECT_EQ(h.BlockAt(0)->Hp(), 1000.0f);
  EXPECT_EQ(h.manager->HitCount(), 0);
}

TEST(BlockTest, CoolDownKeepsABallFromDamagingTheNeighbourAtOnce) {
  StageHarness h;
  h.Start(TwoBlocks(1000.0f, 1000.0f));  // 0.08 apart: x -0.04 .. 0.04 is the gap
  h.Begin();
  h.manager->GameStart();
  // Standing in the gap, the ball touches the right side of the first and the left side of the
  // second block in the same step.
  Ball* ball = h.MakeBall(PlayerType::Player, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f);
  h.platform.RunFrame();
  const float attack = ball->GetAttack();
  EXPECT_FLOAT_EQ(h.BlockAt(0)->Hp(), 1000.0f - attack);
  EXPECT_EQ(h.BlockAt(1)->Hp(), 1000.0f);
  EXPECT_TRUE(ball->IsWaitCollisionTime());

  // Touching the second block anew while the cool-down runs does nothing.
  ball->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
  h.platform.RunFrame();
  ball->GetTransform()->SetPosition({0.06f, 0.0f, 0.0f});
  h.platform.RunFrame();
  EXPECT_EQ(h.BlockAt(1)->Hp(), 1000.0f);

  // Once WaitTime has passed (the ball parked away meanwhile, and the first block's pulse, which
  // swells its faces, over), a new contact damages it.
  ball->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
  ASSERT_TRUE(
      h.platform.RunUntil([&] { return !ball->IsWaitCollisionTime() && !h.BlockAt(0)->IsHitAnimationPlaying(); }, 30));
  ball->GetTransform()->SetPosition({0.06f, 0.0f, 0.0f});
  h.platform.RunFrame();
  EXPECT_FLOAT_EQ(h.BlockAt(1)->Hp(), 1000.0f - attack);
  EXPECT_FLOAT_EQ(h.BlockAt(0)->Hp(), 1000.0f - attack);
}

}  // namespace
