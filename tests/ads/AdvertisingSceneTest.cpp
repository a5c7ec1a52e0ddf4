// The advertising layer as the game starts it: the boot scene's long-lived root with the
// advertising manager on the ad simulator, the analytics manager and the manager's own dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdTestScreen.h"
#include "ads/AdvertisingManager.h"
#include "ads/sdk/AdSimulator.h"
#include "ads/sdk/DesktopAnalyticsSdk.h"
#include "content/BootScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/TitleTestScene.h"
#include "support/TempDir.h"
#include "ui/NonAdvertisingDialog.h"

namespace {

using title_testing::Flow;
using title_testing::Loaded;

// Looks the simulator up through the current engine on every call, so it is valid only while a
// flow or platform is alive and always reads that engine's own simulator.
AdSimulator& Simulator() { return engine::Engine::Current().Subsystem<AdSimulator>(); }

// One screen with its height ratio and whether a banner is expected. Height is divided by width in
// whole numbers: 1920 / 1080 gives 1, which is below 1.5 but meets 1.0, and 2400 / 1080 gives 2,
// which meets 2.0. The first case tells this from a fractional quotient, since 1.78 would pass
// 1.5.
struct QuotientCase {
  const char* name;
  int width;
  int height;
  float ratio;
  bool banner;
};
// gtest calls this to describe a parameter, so a failure shows the case's name instead of raw
// bytes.
void PrintTo(const QuotientCase& c, std::ostream* os) { *os << c.name; }

class BootBannerTest : public ::testing::TestWithParam<QuotientCase> {};

TEST_P(BootBannerTest, TheBootRootRequestsTheBannerByTheWholeNumberQuotient) {
  const QuotientCase& c = GetParam();
  auto data = std::make_shared<GameData>(title_testing::ShippedData());
  // Changed before the flow receives the data, so that the boot root is wired with this case's
  // ratio.
  data->adSettings.drawBannerHeightRatio = c.ratio;
  AdMediationSdk::SetCurrent(nullptr);
  Flow flow(data);
  // The size has to be in place before the boot runs, because the banner decision depends on it.
  flow.platform.SetScreenSize(c.width, c.height);
  ASSERT_TRUE(flow.RunToTitle());
  // Runs just past the simulated load time. The case without a banner waits equally long, so its
  // absence cannot be a banner that is merely still loading.
  flow.platform.RunSeconds(AdSimulator::kBannerLoadSeconds + 0.1f);
  EXPECT_EQ(Simulator().IsBannerShown(), c.banner);
  // The simulator's state and the drawn frame are checked separately: a banner that counts as
  // shown must also have put its text on the screen.
  EXPECT_EQ(flow.platform.Device().FindText("Test Ad") != nullptr, c.banner);
  ASSERT_NE(AdvertisingManager::Instance(), nullptr) << "the manager outlives the boot scene";
}

INSTANTIATE_TEST_SUITE_P(Screens, BootBannerTest,
                         ::testing::Values(QuotientCase{"Hd1080x1920Ratio1_5NoBanner", 1080, 1920, 1.5f, false},
                                           QuotientCase{"Hd1080x1920Ratio1Banner", 1080, 1920, 1.0f, true},
                                           QuotientCase{"Tall1080x2400Ratio2Banner", 1080, 2400, 2.0f, true}),
                         [](const ::testing::TestParamInfo<QuotientCase>& c) { return std::string(c.param.name); });

class BootAdvertisingTest : public ::testing::Test {
 protected:
  BootAdvertisingTest() : flow(std::make_shared<GameData>(title_testing::ShippedData())) {}

  // The boot root's dialog, shown or not.
  static engine::GameObject* Dialog() {
    // Searched afresh on each call. The true argument takes in inactive objects, which the check
    // after closing relies on, as the dialog is hidden by then.
    return engine::GameObject::Find("AdvertisingCanvas")
        ->GetComponentInChildren<NonAdvertisingDialog>(true)
        ->GetGameObject();
  }

  Flow flow;
};

TEST_F(BootAdvertisingTest, OfflineTheManagersOwnDialogShowsAboveTheTitleAndOkClosesIt) {
  ASSERT_TRUE(flow.RunToTitle());
  // The network goes away only after the title is reached, so the boot itself runs online and just
  // the video request meets the missing connection.
  flow.platform.Services().SetInternetReachability(engine::NetworkReachability::NotReachable);
  bool rewarded = false;
  AdvertisingManager::Instance()->ShowRewardVideo(AdvertisingManager::_RewardPlacementName,
                                                  [&rewarded] { rewarded = true; });
  // This frame draws the dialog, which gives the device the text runs measured below.
  flow.platform.RunFrame();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Dialog()->ActiveInHierarchy());
  EXPECT_FALSE(rewarded);
  engine::Text* message = Dialog()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetText(), AdvertisingManager::kRewardVideoNoNetworkMessage);
  // The one-line message wraps inside the dialog's card.
  const std::string text = message->GetText();
  int messageLines = 0;
  for (const engine::TextRunDraw& run : flow.platform.Device().Texts()) {
    // A run counts as part of the message when the message contains its text. Empty runs are
    // skipped because an empty string is found in every text.
    if (run.text.empty() || text.find(run.text) == std::string::npos) continue;
    ++messageLines;
    EXPECT_LE(flow.platform.Device().MeasureText(run.text, run.fontSize, run.bold).width,
              message->Rect()->WorldBounds().Size().x)
        << run.text;
  }
  // Besides proving that the text wraps, this keeps the width check from passing with no matching
  // run at all.
  EXPECT_GE(messageLines, 3);
  // Equality is allowed because the advertising canvas is itself among the canvases found.
  for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
    EXPECT_LE(canvas->SortingOrder(), kAdvertisingCanvasSortingOrder) << canvas->Name();
  }
  flow.Tap(*Dialog()->GetComponentInChildren<engine::Button>());
  flow.platform.RunFrame();
  // Asks for the dialog's own flag, so a parent switched off would not count as closing it.
  EXPECT_FALSE(Dialog()->ActiveSelf());
}

TEST_F(BootAdvertisingTest, AnalyticsFileGetsOneActivationAtStartAndOnePerResume) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / DesktopAnalyticsSdk::kFileName;
  DesktopAnalyticsSdk analytics(file);
  // Made current before the boot, since the first activation is already written while the game
  // starts.
  AnalyticsSdk::SetCurrent(&analytics);
  ASSERT_TRUE(flow.RunToTitle());
  // Reads the whole file again on each call and adds 1 for each line that holds the activation
  // marker, so other events in the file do not count.
  auto activations = [&file] {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find("\"kind\":\"activation\"") != std::string::npos;
    return count;
  };
  EXPECT_EQ(activations(), 1);
  flow.platform.SetApplicationPaused(true);
  flow.platform.RunFrame();
  EXPECT_EQ(activations(), 1);
  flow.platform.SetApplicationPaused(false);
  flow.platform.RunFrame();
  EXPECT_EQ(activations(), 2);
  flow.platform.SetApplicationPaused(true);
  // No frame runs between this resume and the count, so the activation must be written within the
  // call itself.
  flow.platform.SetApplicationPaused(false);
  EXPECT_EQ(activations(), 3);
}

TEST_F(BootAdvertisingTest, AdTestRunGoesThroughSetupToTheTestScreen) {
  // Registers the scenes again with the ad test scene as the destination. This must come before
  // the boot, which then leads there and not to the title.
  RegisterFlowScenes(std::make_shared<GameData>(title_testing::ShippedData()), SceneBuildIndex::AdTestScene);
  Flow::Boot();
  ASSERT_TRUE(flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::AdTestScene); }, 400));
  flow.platform.RunFrame();
  EXPECT_FALSE(Loaded(SceneBuildIndex::TitleScene));
  AdTestScreen* screen = engine::FindFirstObjectOfType<AdTestScreen>();
  ASSERT_NE(screen, nullptr) << "shown by its transition";
  ASSERT_NE(AdvertisingManager::Instance(), nullptr);
  EXPECT_NE(flow.platform.Device().FindText("AD TEST"), nullptr);
}

TEST_F(BootAdvertisingTest, AdTestScreenPlaysTheSimulatorsRewardedVideoToTheReward) {
  AdMediationSdk::SetCurrent(nullptr);
  RegisterFlowScenes(std::make_shared<GameData>(title_testing::ShippedData()), SceneBuildIndex::AdTestScene);
  Flow::Boot();
  ASSERT_TRUE(flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::AdTestScene); }, 400));
  // The tap has to wait until a video is loaded, otherwise there would be nothing to play.
  ASSERT_TRUE(flow.platform.RunUntil([] { return Simulator().IsRewardedVideoAvailable(); }, 120));
  // Capturing starts right before the tap, so messages from the boot and the loading cannot
  // satisfy the checks.
  engine::LogCapture log;
  flow.Tap(*engine::GameObject::Find("RewardButton")->GetComponent<engine::Button>());
  EXPECT_EQ(Simulator().Showing(), AdSimulator::FullScreen::RewardedVideo);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, AdTestScreen::kRewardLog));
  // The tap logs the request only; the coin message may come no earlier than the end of the video,
  // which the run below passes by 0.1 seconds.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Debug, AdTestScreen::kGetCoinLog));
  flow.platform.RunSeconds(AdSimulator::kRewardedVideoSeconds + 0.1f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, AdTestScreen::kGetCoinLog));
}

}  // namespace
