/*
 * Plays matches in a real in-game scene and checks what InGameManager does with the score, the
 * state, the stage, the HUD and the return to the title. Each test calls EnterMatch first, which
 * leaves a built stage and a match in GameState::Before; GameStart moves it to Play, and GameOver
 * or GameClear moves it to End. Frames are then run to let timed work happen, and results are read
 * from the manager, from _parts or from the save data. Scores come either from AddScore on a base
 * fixed with SetStageScore, or from real damage to the stage's blocks.
 */
#include "match/InGameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "InGameManagerTestScene.h"
#include "content/HudContent.h"
#include "data/DataHolder.h"
#include "data/StandardSaveData.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/BallManager.h"
#include "match/Block.h"
#include "match/StageController.h"
#include "support/ParamName.h"
#include "ui/GameEndViewController.h"
#include "ui/GameStartViewController.h"
#include "ui/StoreDialog.h"
#include "ui/UIUtility.h"

namespace in_game_test {
namespace {

using InGameManagerTest = InGameTestScene;

// A null component reads as not shown instead of crashing the test. The hierarchy is asked, so a
// panel that is active itself but sits under a hidden parent is not shown either.
bool IsShown(const engine::Component* component) {
  return component != nullptr && component->GetGameObject()->ActiveInHierarchy();
}

TEST_F(InGameManagerTest, InitializeBuildsTheStageUnderTheManagerAndLeavesTheMatchBeforePlay) {
  EnterMatch();
  StageController* stage = Manager().Stage();
  EXPECT_EQ(stage->GetTransform()->Parent(), Manager().GetTransform());
  EXPECT_TRUE(stage->GetGameObject()->ActiveInHierarchy());
  // The stage reported its score base while it was being built.
  float totalHp = 0.0f;
  for (const Block* block : stage->Blocks()) totalHp += block->GetMaxHp();
  EXPECT_FLOAT_EQ(Manager().StageTotalHp(), totalHp);
  EXPECT_EQ(Manager().BaseLevel(), DataHolder::Instance()->GetStageBaseLevel());
  EXPECT_EQ(Manager().Score(), 0.0f);
  EXPECT_EQ(Manager().State(), GameState::Before);
  EXPECT_TRUE(IsShown(_parts.hud.gameStart));

  Run(3.0f);  // no start button pressed
  EXPECT_EQ(Manager().State(), GameState::Before);
  EXPECT_EQ(_parts.ballManager->TotalBallCount(), 0);
  EXPECT_TRUE(_parts.ballManager->GetBallList().empty());
}

TEST_F(InGameManagerTest, ASecondInitializeReplacesTheStageAndResetsTheScore) {
  EnterMatch();
  engine::WeakRef<StageController> first(Manager().Stage());
  // With a base of 100 hit points at level 1, a block of 10 is worth 10 points, so there is a
  // score for the second Initialize to clear.
  Manager().SetStageScore(100.0f, 1);
  Manager().AddScore(10.0f, {0.0f, 0.0f, 0.0f});
  ASSERT_GT(Manager().Score(), 0.0f);

  Manager().Initialize();
  // The old stage is looked for only after a frame has run, to give its removal time to take
  // effect.
  _platform.RunFrame();
  EXPECT_FALSE(first.IsAlive());
  ASSERT_NE(Manager().Stage(), nullptr);
  std::vector<StageController*> stages;
  // Inactive children are included, so an old stage that was merely hidden would be counted too.
  Manager().GetGameObject()->GetComponentsInChildren(stages, true);
  EXPECT_EQ(stages.size(), 1u);
  EXPECT_EQ(Manager().Score(), 0.0f);
  EXPECT_EQ(Manager().BreakBlockCount(), 1) << "kept for the scene's life";
}

TEST_F(InGameManagerTest, GameStartPutsTheMatchIntoPlayAndBallsAreFired) {
  EnterMatch();
  Manager().GameStart();
  EXPECT_EQ(Manager().State(), GameState::Play);
  // The same three seconds fire nothing while the match is still in Before, so the balls counted
  // here come from the start.
  Run(3.0f);
  EXPECT_GT(_parts.ballManager->TotalBallCount(), 0);
}

// The first three values go in and gain is the expected score of one break: maxHp / totalHp *
// baseLevel * 100, rounded up to a whole number. For 7 of 1000 hit points at level 3 that is 2.1,
// so 3.
struct ScoreCase {
  float totalHp;
  int baseLevel;
  float maxHp;
  float gain;
};

class InGameManagerScoreTest : public InGameTestScene, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(InGameManagerScoreTest, ABreakAddsTheBlocksShareOfTheStageScoreRoundedUp) {
  const ScoreCase& c = GetParam();
  EnterMatch();
  // Replaces the base the real stage reported while it was built, so the expected gain doesn't
  // depend on the stage data.
  Manager().SetStageScore(c.totalHp, c.baseLevel);
  Manager().AddScore(c.maxHp, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(Manager().Score(), c.gain);
  EXPECT_EQ(Manager().BreakBlockCount(), 1);
  Manager().AddScore(c.maxHp, {0.0f, 0.0f, 0.0f});
  // Rounding is done per break and not on the sum: two breaks worth 2.1 give 3 + 3 = 6, where
  // rounding their total of 4.2 would give 5.
  EXPECT_EQ(Manager().Score(), 2.0f * c.gain);
  EXPECT_EQ(Manager().BreakBlockCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Gains, InGameManagerScoreTest,
                         ::testing::Values(ScoreCase{1000.0f, 3, 7.0f, 3.0f},     // 2.1 rounds up
                                           ScoreCase{120.0f, 2, 40.0f, 67.0f},    // 66.67
                                           ScoreCase{500.0f, 2, 500.0f, 200.0f},  // whole: no rounding
                                           ScoreCase{1.0e6f, 1, 1.0f, 1.0f}),
                         [](const auto& testCase) {
                           // The inputs make up the test name. GoogleTest needs names to be unique
                           // within a suite, so a new row must differ from the others in at least
                           // one of these three values.
                           const ScoreCase& c = testCase.param;
                           return testing_support::CaseName("Hp", c.totalHp, "Level", c.baseLevel, "MaxHp", c.maxHp);
                         });  // tiny shares still score 1

TEST_F(InGameManagerTest, BreakingEveryBlockOfTheStageScoresAboutOneHundredPerBaseLevel) {
  EnterMatch();
  Manager().GameStart();
  Run(0.1f);  // blocks fill their hit points on their first frame
  const auto& blocks = Manager().Stage()->Blocks();
  for (Block* block : blocks) block->ReceiveDamage(block->GetMaxHp(), PlayerType::Player);
  const float full = 100.0f * static_cast<float>(Manager().BaseLevel());
  // Rounding up adds less than one point per block, which gives both bounds. Three equal blocks at
  // level 1 would score 34 each, 102 in all, between 100 and 103.
  EXPECT_GE(Manager().Score(), full);
  EXPECT_LE(Manager().Score(), full + static_cast<float>(blocks.size()));
  EXPECT_EQ(Manager().BreakBlockCount(), static_cast<int>(blocks.size()));
}

TEST_F(InGameManagerTest, EnemyBreaksAddNoScoreButEveryDamagingHitCounts) {
  EnterMatch();
  Manager().GameStart();
  Run(0.1f);  // blocks fill their hit points on their first frame
  const auto& blocks = Manager().Stage()->Blocks();
  ASSERT_GE(blocks.size(), 2u);
  // One blow of the full hit points breaks the block and is a single hit. Hits are counted for
  // both sides, while score and break count move only for the player's blow below.
  blocks[0]->ReceiveDamage(blocks[0]->GetMaxHp(), PlayerType::Enemy);
  ASSERT_TRUE(blocks[0]->IsBreak());
  EXPECT_EQ(Manager().Score(), 0.0f);
  EXPECT_EQ(Manager().BreakBlockCount(), 0);
  EXPECT_EQ(Manager().HitCount(), 1);

  blocks[1]->ReceiveDamage(blocks[1]->GetMaxHp(), PlayerType::Player);
  EXPECT_GT(Manager().Score(), 0.0f);
  EXPECT_EQ(Manager().BreakBlockCount(), 1);
  EXPECT_EQ(Manager().HitCount(), 2);
}

TEST_F(InGameManagerTest, TheHudFollowsTheScoreUntilTheMatchEnds) {
  EnterMatch();
  Manager().GameStart();
  Manager().SetStageScore(1000.0f, 1);
  // The whole base breaks at level 1, which is worth 100 points. The same call after GameOver
  // brings the manager to 200 while the text stays at 100, so the HUD stops following although the
  // score itself still grows.
  Manager().AddScore(1000.0f, {0.0f, 0.0f, 0.0f});
  Run(0.05f);
  EXPECT_EQ(_parts.hud.scoreText->GetText(), UIUtility::ConvertCoinUnit(100.0f, false));

  Manager().GameOver();
  Manager().AddScore(1000.0f, {0.0f, 0.0f, 0.0f});
  Run(0.05f);
  EXPECT_EQ(Manager().Score(), 200.0f);
  EXPECT_EQ(_parts.hud.scoreText->GetText(), UIUtility::ConvertCoinUnit(100.0f, false));
}

TEST_F(InGameManagerTest, GameClearEndsTheMatchAtOnceAndOpensTheEndPanel1750MillisecondsLater) {
  EnterMatch();
  // Taken before GameClear, so the wait for the end panel runs on a clock that only this test
  // moves. The two advances below add up to exactly 1750 ms and check both sides of the limit.
  engine::ManualWallClock& clock = engine::Engine::Current().Subsystem<engine::TaskScheduler>().UseManualClock();
  Manager().GameStart();
  Manager().SetStageScore(100.0f, 1);
  Manager().AddScore(50.0f, {0.0f, 0.0f, 0.0f});

  Manager().GameClear();
  EXPECT_EQ(Manager().State(), GameState::End);

  // Frames alone do not bring the panel: the wait is on the wall clock.
  Run(5.0f);
  EXPECT_FALSE(IsShown(_parts.hud.gameEnd));
  clock.AdvanceMilliseconds(1749);
  _platform.RunFrame();
  EXPECT_FALSE(IsShown(_parts.hud.gameEnd));
  clock.AdvanceMilliseconds(1);
  _platform.RunFrame();
  EXPECT_TRUE(IsShown(_parts.hud.gameEnd));
  EXPECT_EQ(_parts.hud.gameEnd->Score(), 100.0f) << "a clear doubles the 50 points";
  // EnterMatch saved stage 1, and the clear moved the save on to the next one.
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 2);
}

TEST_F(InGameManagerTest, GameOverShowsTheEndPanelWithoutAdvancingTheStage) {
  EnterMatch(3);
  Manager().GameStart();
  Manager().GameOver();
  EXPECT_EQ(Manager().State(), GameState::End);
  // Just past the 1750 ms wait. No manual clock is installed here, so running frames is enough to
  // bring the panel.
  Run(1.8f);
  EXPECT_TRUE(IsShown(_parts.hud.gameEnd));
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 3);
}

TEST_F(InGameManagerTest, ASecondEndAfterTheFirstDoesNotChangeTheState) {
  EnterMatch();
  Manager().GameStart();
  Manager().GameOver();
  Manager().GameClear();
  EXPECT_EQ(Manager().State(), GameState::End);
}

// One way to end a match: the stage it is played on, whether it is cleared or lost, and whether
// the store dialog must then be visible.
struct StoreDialogCase {
  int stageLevel;
  bool clear;
  bool storeDialog;
};

class InGameManagerStoreDialogTest : public InGameTestScene, public ::testing::WithParamInterface<StoreDialogCase> {};

TEST_P(InGameManagerStoreDialogTest, OnlyClearingStageFiveAsksForAReview) {
  const StoreDialogCase& c = GetParam();
  EnterMatch(c.stageLevel);
  Manager().GameStart();
  if (c.clear) {
    Manager().GameClear();
  } else {
    Manager().GameOver();
  }
  Run(1.8f);
  // Checked first, so a dialog that stays away is judged when the end panel is already open and
  // not merely too early.
  EXPECT_TRUE(IsShown(_parts.hud.gameEnd));
  EXPECT_EQ(IsShown(_parts.hud.storeDialog), c.storeDialog);
}

// Stages 4 and 6 show that the dialog belongs to stage 5 alone and not to every stage from there
// on; the last row shows that losing stage 5 doesn't bring it.
INSTANTIATE_TEST_SUITE_P(Stages, InGameManagerStoreDialogTest,
                         ::testing::Values(StoreDialogCase{5, true, true}, StoreDialogCase{4, true, false},
                                           StoreDialogCase{6, true, false}, StoreDialogCase{5, false, false}),
                         [](const auto& testCase) {
                           return testing_support::CaseName("Stage", testCase.param.stageLevel,
                                                            testCase.param.clear ? "Clear" : "Over");
                         });

TEST_F(InGameManagerTest, TransitionTitleCoversTheScreenThenLoadsTheTitle) {
  EnterMatch();
  Manager().TransitionTitle();
  const engine::Image* cover = _parts.hud.fadeImage;
  // Stops in the middle of the fade: the cover is active but not yet opaque, and the title must
  // not be loaded before it is done.
  Run(0.25f);
  EXPECT_TRUE(cover->GetGameObject()->ActiveInHierarchy());
  EXPECT_LT(cover->GetColor().a, 1.0f);
  EXPECT_EQ(TitleEntry::initializeCount, 0);
  EXPECT_FALSE(engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(SceneBuildIndex::TitleScene)).IsLoaded());

  Run(0.5f);
  // SetUp resets this static counter for each test, so 1 means a single hand-over to the title.
  EXPECT_EQ(TitleEntry::initializeCount, 1);
  EXPECT_TRUE(engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(SceneBuildIndex::TitleScene)).IsLoaded());
  EXPECT_FALSE(engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(SceneBuildIndex::InGameScene)).IsLoaded());
}

TEST_F(InGameManagerTest, TheBallListIsTheBallManagersOwn) {
  EnterMatch();
  // Addresses are compared, since a copy with equal contents would go stale. The reference taken
  // below before any ball is fired must therefore show the later ones.
  EXPECT_EQ(&Manager().GetBallList(), &_parts.ballManager->GetBallList());
  Manager().GameStart();
  const std::vector<Ball*>& list = Manager().GetBallList();
  Run(2.0f);
  EXPECT_FALSE(list.empty()) << "the balls fired since are in the same list";
}

TEST_F(InGameManagerTest, ForwardsTheRapidFireBoostsToTheirSides) {
  EnterMatch();
  // The two factors differ, so a call forwarded to the wrong side would show.
  Manager().BoostPlayerRapidFire(0.8f);
  Manager().BoostEnemyRapidFire(0.5f);
  EXPECT_EQ(_parts.ballManager->PlayerTimeBoost(), 0.8f);
  EXPECT_EQ(_parts.ballManager->EnemyTimeBoost(), 0.5f);
}

TEST_F(InGameManagerTest, TheStageRecordsEnemyValuesAreForwarded) {
  EnterMatch();
  // Read after EnterMatch, which saves the stage level and builds the services from the loaded
  // data.
  const StageData& record = DataHolder::Instance()->GetStageData();
  EXPECT_EQ(Manager().GetEnemyAttackLevel(), record.AttackLevel());
  EXPECT_EQ(Manager().GetEnemyRapidFireLevel(), record.RapidFireLevel());
  EXPECT_EQ(Manager().GetEnemyTapInterval(), record.BarTapInterval());
}

}  // namespace
}  // namespace in_game_test
