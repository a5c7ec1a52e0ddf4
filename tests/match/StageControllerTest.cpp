/*
 * These tests drive a whole match built by StageHarness around a small hand-made layout and check
 * what the stage controller does with blocks, score base, timer and score popups. Start
 * instantiates the stage synchronously, so scaling and totals can be read at once, while hit
 * points and the popup pool need frames to fill. Begin therefore comes before a test damages a
 * block or shows a popup. Time moves only through the harness platform, which lets the tests check
 * the timer and the popup tween at chosen moments.
 */
#include "match/StageController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StageHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "match/TextPool.h"

using stage_testing::MakeBlock;
using stage_testing::StageHarness;

namespace {

// Base hit points 10, 20 and 30 add up to 60, so a stage factor of 2 gives 20, 40, 60 and a total
// of 120. Centres 0.84 apart with the default width of 0.76 leave a gap of 0.08 between
// neighbours.
StageLayout ThreeBlocks() {
  StageLayout layout;
  layout.name = "test";
  layout.blocks = {MakeBlock(1, {-0.84f, 0.0f}, 10.0f), MakeBlock(2, {0.0f, 0.0f}, 20.0f),
                   MakeBlock(3, {0.84f, 0.0f}, 30.0f)};
  return layout;
}

// Popups on screen now: the stage's texts that are active and start with "+".
std::vector<engine::TextMesh*> ShownPopups(const StageController& stage) {
  // Only direct children of the stage root are looked at. Pooled texts waiting for reuse are
  // inactive and drop out through ActiveSelf; rfind with position 0 is a starts-with test, so a
  // "+" later in a text does not count.
  std::vector<engine::TextMesh*> out;
  engine::Transform* root = stage.GetTransform();
  for (int i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* child = root->GetChild(i)->GetGameObject();
    auto* text = child->GetComponent<engine::TextMesh>();
    if (text != nullptr && child->ActiveSelf() && text->Text().rfind('+', 0) == 0) out.push_back(text);
  }
  return out;
}

TEST(StageControllerTest, ScalesBlocksForTheStageAndReportsTheScoreBase) {
  StageHarness h;
  h.SetFirstRowHpRate(2.0f);
  // Stage 31 is the first one past 30, where the factor of the table's first row applies.
  h.Start(ThreeBlocks(), 31);
  // Reported while the stage was being instantiated, before the first frame.
  EXPECT_EQ(h.holder->GetStageBaseHpRate(), 2.0f);
  ASSERT_EQ(h.stage->Blocks().size(), 3u);
  EXPECT_EQ(h.BlockAt(0)->GetMaxHp(), 20.0f);
  EXPECT_EQ(h.BlockAt(1)->GetMaxHp(), 40.0f);
  EXPECT_EQ(h.BlockAt(2)->GetMaxHp(), 60.0f);
  // Each block also knows the largest scaled value in the stage, 30 x 2 = 60, whatever its own
  // maximum is.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h.BlockAt(i)->StageMaxHp(), 60.0f);
  EXPECT_EQ(h.manager->StageTotalHp(), 120.0f);
  EXPECT_EQ(h.manager->BaseLevel(), h.holder->GetStageBaseLevel());

  // The block of 40 broken by the player adds ceiling(base level x 100 x 40 / 120).
  h.Begin();
  EXPECT_EQ(h.BlockAt(1)->Hp(), 40.0f);
  // The damage equals the block's full 40, so one hit breaks it, and the break is credited to the
  // player's side.
  h.BlockAt(1)->ReceiveDamage(40.0f, PlayerType::Player);
  // A third of the total is broken, so a base level of 1 would give ceiling(33.3) = 34.
  const float expected = std::ceil(static_cast<float>(h.manager->BaseLevel()) * 100.0f * (40.0f / 120.0f));
  EXPECT_EQ(h.manager->Score(), expected);
}

TEST(StageControllerTest, BlocksAreTheBlockParentsChildrenInOrder) {
  StageHarness h;
  h.Start(ThreeBlocks());
  engine::Transform* blocks = h.stage->GetTransform()->Find("Blocks");
  ASSERT_NE(blocks, nullptr);
  ASSERT_EQ(blocks->ChildCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h.BlockAt(i)->GetGameObject(), blocks->GetChild(i)->GetGameObject());
  // BaseHp stays the layout's figure, which ties the last child to the last layout entry.
  EXPECT_EQ(h.BlockAt(2)->BaseHp(), 30.0f);
}

TEST(StageControllerTest, ExposesTheStageRecordsEnemyLevels) {
  StageHarness h;
  h.Start(ThreeBlocks());
  const StageData& record = h.holder->GetStageData();
  // The harness installs one stage record, so the holder, the stage and the manager must all agree
  // on its values.
  EXPECT_EQ(h.stage->EnemyAttackLevel(), record.AttackLevel());
  EXPECT_EQ(h.stage->EnemyRapidFireLevel(), record.RapidFireLevel());
  EXPECT_EQ(h.stage->EnemyTapInterval(), record.BarTapInterval());
  EXPECT_EQ(h.manager->GetEnemyAttackLevel(), record.AttackLevel());
}

TEST(StageControllerTest, TimerRunsOnlyDuringPlay) {
  StageHarness h;
  h.Start(ThreeBlocks());
  h.Begin();
  h.platform.RunFrames(30);
  EXPECT_EQ(h.stage->StageTimer(), 0.0f);  // Before
  h.manager->GameStart();
  h.platform.RunFrames(60);
  // Only the 60 frames after GameStart count, about one second; had the 30 frames before it
  // counted, the timer would show about 1.5.
  EXPECT_NEAR(h.stage->StageTimer(), 1.0f, 1e-3f);
  h.manager->GameOver();  // End at once
  const float atEnd = h.stage->StageTimer();
  h.platform.RunFrames(30);
  EXPECT_EQ(h.stage->StageTimer(), atEnd);
}

TEST(StageControllerTest, PopupTextsUseTheCoinUnits) {
  struct Case {
    float score;
    const char* text;
  };
  const Case cases[] = {{1234.0f, "+1.23<size=80%>k</size>"}, {7.0f, "+7"}};
  for (const Case& c : cases) {
    // A new match for each case keeps the previous popup out of the count of one below.
    StageHarness h;
    h.Start(ThreeBlocks());
    h.Begin();
    h.stage->ShowGetScoreText(c.score, {0.5f, 1.0f, -3.0f});
    const std::vector<engine::TextMesh*> shown = ShownPopups(*h.stage);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Text(), c.text);
  }
}

TEST(StageControllerTest, PopupRisesFadesAndGoesBackToThePool) {
  StageHarness h;
  h.Start(ThreeBlocks());
  h.Begin();
  h.platform.RunFrame();  // the preload's second batch
  // The pool fills over frames: 10 texts on the first, 15 after the second. Waiting for both makes
  // the count at the end comparable.
  ASSERT_EQ(h.stage->GetScoreTextPool()->Count(), 15u);
  h.stage->ShowGetScoreText(100.0f, {0.5f, 1.0f, -3.0f});
  engine::TextMesh* popup = ShownPopups(*h.stage).at(0);
  EXPECT_EQ(popup->GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(popup->GetTransform()->Position().x, 0.5f);
  // The popup takes x and y from the given world position but stays in the stage's own plane, so
  // the -3 passed as z is dropped.
  EXPECT_FLOAT_EQ(popup->GetTransform()->LocalPosition().z, 0.0f);

  // The waits add up: 0.25 s, then 0.55 s, then 0.8 s, which is past the popup's end at 0.75 s.
  h.platform.RunSeconds(0.25f);
  EXPECT_FLOAT_EQ(popup->Alpha(), 1.0f);  // faded in within 0.05 s
  h.platform.RunSeconds(0.3f);            // 0.55 s: risen 0.1, fading out
  EXPECT_NEAR(popup->GetTransform()->Position().y, 1.1f, 0.02f);
  EXPECT_LT(popup->Alpha(), 1.0f);
  h.platform.RunSeconds(0.25f);  // past 0.75 s
  EXPECT_NEAR(popup->GetTransform()->Position().y, 1.15f, 1e-4f);
  EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
  // Back to 15 means the text was returned, not destroyed, which is also why the popup pointer may
  // still be read here.
  EXPECT_EQ(h.stage->GetScoreTextPool()->Count(), 15u);
}

TEST(StageControllerTest, TwentyPopupsAtOnceGrowThePoolToTwenty) {
  StageHarness h;
  h.Start(ThreeBlocks());
  h.Begin();
  h.platform.RunFrame();
  ASSERT_EQ(h.stage->GetScoreTextPool()->Count(), 15u);
  // Fifteen popups empty the pool and the other five need new texts; all 20 are kept afterwards,
  // so the pool ends larger than its preload.
  for (int i = 0; i < 20; ++i) {
    h.stage->ShowGetScoreText(static_cast<float>(i + 1), {0.0f, 0.0f, 0.0f});
    h.platform.RunFrame();  // 20 frames: all within 0.75 s of the first
  }
  EXPECT_EQ(ShownPopups(*h.stage).size(), 20u);
  EXPECT_EQ(h.stage->GetScoreTextPool()->Count(), 0u);
  h.platform.RunSeconds(0.8f);
  EXPECT_EQ(ShownPopups(*h.stage).size(), 0u);
  EXPECT_EQ(h.stage->GetScoreTextPool()->Count(), 20u);
}

TEST(StageControllerTest, DestroyingTheStageDisposesThePoolAndRunningPopups) {
  StageHarness h;
  h.Start(ThreeBlocks());
  h.Begin();
  h.stage->ShowGetScoreText(5.0f, {0.0f, 0.0f, 0.0f});
  // A weak reference can be asked about the text after the stage is destroyed, when a plain
  // pointer would dangle.
  engine::WeakRef<engine::TextMesh> popup(ShownPopups(*h.stage).at(0));
  engine::Destroy(h.stage->GetGameObject());
  h.platform.RunSeconds(1.0f);  // the popup's end must not reach the gone pool
  EXPECT_FALSE(popup.IsAlive());
  for (engine::TextMesh* text : engine::FindObjectsOfType<engine::TextMesh>(true)) {
    EXPECT_NE(text->GetGameObject()->Name(), "GetScoreText");
  }
}

TEST(StageControllerTest, StageWithoutBlocksIsReportedAndNotScored) {
  StageHarness h;
  // The capture has to exist before Start, because the error is logged while the stage is being
  // instantiated.
  engine::LogCapture capture;
  StageLayout empty;
  empty.name = "empty";
  h.Start(empty);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "the stage has no block"));
  EXPECT_EQ(h.manager->StageTotalHp(), 0.0f);
  EXPECT_TRUE(h.stage->Blocks().empty());
  h.Begin();  // and the stage still runs its frames
  EXPECT_EQ(h.stage->GetScoreTextPool()->Count(), 10u);
}

}  // namespace
