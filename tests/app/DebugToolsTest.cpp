/*
 * Checks how debug commands are validated, installed and run, and how the registered debug options
 * act on saved progress, the title screen, the frame-rate counter and scene changes. The cases
 * that run scenes create a Flow over the shipped game data, install the tool options, and only
 * then boot: installing just keeps the commands, and the first loaded scene registers the options
 * and runs them. Results are read back through StandardSaveData, the title's texts or the option
 * registry.
 */
#include "DebugTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/TitleScene.h"
#include "data/StandardSaveData.h"
#include "debug/DebugOptions.h"
#include "debug/FpsCounter.h"
#include "engine/core/GameObject.h"
#include "engine/debug/DebugOptionRegistry.h"
#include "engine/ui/Text.h"
#include "scenes/TitleTestScene.h"

namespace {

using engine::DebugCommand;
using title_testing::Flow;

// An empty string means the whole list can run; otherwise the text describes one command only. In
// the third list Stage is unknown and Coin=x is malformed too, yet only Stage is reported because
// it comes first.
TEST(DebugToolsTest, CheckRefusesTheFirstCommandThatCannotRun) {
  EXPECT_EQ(DebugTools::Check({}), "");
  EXPECT_EQ(DebugTools::Check({DebugCommand::Set("SelectStageAndLevel", "33"), DebugCommand::Press("AllDelete")}), "");
  EXPECT_EQ(DebugTools::Check({DebugCommand::Set("SelectStage", "2"), DebugCommand::Set("Stage", "2"),
                               DebugCommand::Set("Coin", "x")}),
            "--debug-set Stage=2: there is no debug option named \"Stage\"; the options are "
            "AllDelete, SelectStage, SelectStageAndLevel, SecondRound, ThirdRound, FourthRound, AttackLevel, "
            "RapidFireLevel, BarrierLevel, Coin, SetInActiveAd, SetActiveAd, UpdateUI");
  // A comma is no decimal separator here: the value is refused as a whole instead of being read as
  // 1.
  EXPECT_EQ(DebugTools::Check({DebugCommand::Set("Coin", "1,5")}),
            "--debug-set Coin=1,5: Coin needs a number, not \"1,5\"");
}

TEST(DebugToolsTest, CommandsRunInOrderOnceTheFirstSceneHasLoaded) {
  Flow flow(std::make_shared<GameData>(title_testing::ShippedData()));
  DebugTools::Options options;
  // The order matters: the stage ends at 31, not 5, because SecondRound runs after SelectStage,
  // and attack ends at 3 because AttackLevel runs after both.
  options.commands = {DebugCommand::Set("SelectStage", "5"), DebugCommand::Press("SecondRound"),
                      DebugCommand::Set("AttackLevel", "3"), DebugCommand::Set("Coin", "250.5")};
  DebugTools::Install(std::move(options));
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 1);  // nothing before the first scene
  EXPECT_TRUE(engine::DebugOptionRegistry::Current().Containers().empty());

  Flow::Boot();
  ASSERT_NE(DebugOptions::Current(), nullptr);
  EXPECT_NE(engine::DebugOptionRegistry::Current().Find("UpdateUI"), nullptr);
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 31);
  EXPECT_EQ(StandardSaveData::LoadAttackLevel(), 3);
  EXPECT_EQ(StandardSaveData::LoadBarrierLevel(), 25);
  EXPECT_EQ(StandardSaveData::LoadRapidFireLevel(), 10);
  // 250.5 has an exact float form, so plain equality holds after the text was parsed and saved.
  EXPECT_EQ(StandardSaveData::LoadCoin(), 250.5f);
}

TEST(DebugToolsTest, TheTitleShowsAChosenStageOnlyOnceItIsRefreshed) {
  Flow flow(std::make_shared<GameData>(title_testing::ShippedData()));
  DebugTools::Install({});
  ASSERT_TRUE(flow.RunToTitle());
  const TitleSceneParts title = FindTitleScene();
  ASSERT_NE(title.stageLevelText, nullptr);
  const engine::DebugOptionRegistry& registry = engine::DebugOptionRegistry::Current();

  registry.Find("SelectStageAndLevel")->set(12);
  // The option changes only the saved progress. The title does not poll it, so frames alone leave
  // the old text standing.
  flow.platform.RunFrames(2);
  EXPECT_EQ(title.stageLevelText->GetText(), "STAGE 1");

  // The press refreshes the texts before it returns, so no frame is needed before reading them.
  // Choosing stage 12 also saved attack 11, barrier 10, rapid fire 6 and no coins.
  registry.Find("UpdateUI")->press();
  EXPECT_EQ(title.stageLevelText->GetText(), "STAGE 12");
  EXPECT_EQ(title.attack.levelText->GetText(), "Lv.11");
  EXPECT_EQ(title.barrier.levelText->GetText(), "Lv.10");
  EXPECT_EQ(title.rapidFire.levelText->GetText(), "Lv.6");
  EXPECT_EQ(title.coinText->GetText(), "0");
}

TEST(DebugToolsTest, TheFrameRateCounterIsOffUnlessAskedFor) {
  Flow flow(std::make_shared<GameData>(title_testing::ShippedData()));
  DebugTools::Install({});
  ASSERT_TRUE(flow.RunToTitle());
  EXPECT_FALSE(DebugTools::IsFpsCounterShown());
}

TEST(DebugToolsTest, TheFrameRateCounterComesWithFpsAndStaysAcrossScenes) {
  Flow flow(std::make_shared<GameData>(title_testing::ShippedData()));
  DebugTools::Options options;
  options.fps = true;
  DebugTools::Install(std::move(options));
  Flow::Boot();
  EXPECT_TRUE(DebugTools::IsFpsCounterShown());
  // The counter was created with the first scene, so finding it after the title has loaded shows
  // that it outlives a scene change.
  ASSERT_TRUE(flow.platform.RunUntil([] { return title_testing::Loaded(SceneBuildIndex::TitleScene); }, 400));
  // The counter needs some frames to measure; the headless clock advances in equal steps of 1/60
  // s, which gives exactly 60.
  flow.platform.RunFrames(40);
  const FpsCounter* counter = engine::FindFirstObjectOfType<FpsCounter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->FrameRate(), 60.0);
}

TEST(DebugToolsTest, ThePanelsToolSwitchesTheCounterOffAndOn) {
  Flow flow(std::make_shared<GameData>(title_testing::ShippedData()));
  DebugTools::Options options;
  options.fps = true;
  DebugTools::Install(std::move(options));
  Flow::Boot();
  const engine::DebugOption* toggle = engine::DebugOptionRegistry::Current().Find("ToggleFpsCounter");
  ASSERT_NE(toggle, nullptr);
  toggle->press();
  EXPECT_FALSE(DebugTools::IsFpsCounterShown());
  // A further frame shows that nothing brings the counter back once it was switched off.
  flow.platform.RunFrame();
  EXPECT_FALSE(DebugTools::IsFpsCounterShown());
  toggle->press();
  EXPECT_TRUE(DebugTools::IsFpsCounterShown());
  toggle->press();
  toggle->press();  // off and on again within one frame: one counter
  flow.platform.RunFrame();
  EXPECT_TRUE(DebugTools::IsFpsCounterShown());
  EXPECT_EQ(engine::FindObjectsOfType<FpsCounter>(true).size(), 1u);
}

TEST(DebugToolsTest, ThePanelOpensTheAdTestScreenAndGoesBackToTheTitle) {
  Flow flow(std::make_shared<GameData>(title_testing::ShippedData()));
  DebugTools::Install({});
  ASSERT_TRUE(flow.RunToTitle());
  const engine::DebugOptionRegistry& registry = engine::DebugOptionRegistry::Current();
  // The press only starts the change of scene; loading takes frames, hence the wait of up to 120.
  registry.Find("OpenAdTestScreen")->press();
  EXPECT_TRUE(flow.platform.RunUntil([] { return title_testing::Loaded(SceneBuildIndex::AdTestScene); }, 120));
  EXPECT_FALSE(title_testing::Loaded(SceneBuildIndex::TitleScene));
  // The registry still offers this option on the ad test screen, so the way back does not depend
  // on the title being loaded.
  registry.Find("OpenTitleScreen")->press();
  EXPECT_TRUE(flow.platform.RunUntil([] { return title_testing::Loaded(SceneBuildIndex::TitleScene); }, 120));
  EXPECT_FALSE(title_testing::Loaded(SceneBuildIndex::AdTestScene));
}

}  // namespace
