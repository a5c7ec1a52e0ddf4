/*
 * Taps the buttons of the ad test screen in a built scene and compares two traces: the calls that
 * reach the test SDK and the lines the screen logs. Setup activates the screen, runs frames and
 * clears the recorded calls, so a test sees only what its own taps cause. Tests play the SDK's
 * part by setting availability and invoking events by hand.
 */
#include "ads/AdTestScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdvertisingTestSupport.h"
#include "content/AdTestScene.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using advertising_testing::AdvertisingWorld;

// The screen's own lines, in the order logged.
std::vector<std::string> ScreenLines(const engine::LogCapture& log) {
  // Keeps an entry only if it has Debug level and equals one of the five known lines, so other
  // messages in the log cannot upset a comparison. The entries form the outer loop, which
  // preserves the order of logging.
  std::vector<std::string> lines;
  for (const engine::LogEntry& entry : log.Entries()) {
    for (const char* line : {AdTestScreen::kBannerLog, AdTestScreen::kRewardLog, AdTestScreen::kInterstitialLog,
                             AdTestScreen::kLoadInterstitialLog, AdTestScreen::kGetCoinLog}) {
      if (entry.level == engine::LogLevel::Debug && entry.message == line) lines.push_back(entry.message);
    }
  }
  return lines;
}

class AdTestScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parts = BuildAdTestScene();
    parts.screen->GetGameObject()->SetActive(true);
    world.Frames(2);
    // Start-up has already called the SDK by now; those calls would blur the counts in the tests.
    world.sdk.ClearCalls();
  }
  void Tap(engine::Button& button) {
    // Touches the middle of the button on the screen instead of invoking its click, so a button
    // that is misplaced or gets no input fails the test as well.
    touch.Tap(button.GetGameObject()->GetComponent<engine::RectTransform>()->WorldBounds().center);
  }

  // Must stay above touch, whose initialiser uses this world's engine: members are initialised in
  // the order of their declaration.
  AdvertisingWorld world;
  engine::ScriptedTouch touch{world.platform.GetEngine()};
  AdTestSceneParts parts;
  engine::LogCapture log;
};

TEST_F(AdTestScreenTest, BannerButtonDisplaysTheBannerThenLogs) {
  Tap(*parts.bannerButton);
  EXPECT_EQ(world.sdk.CountOf("DisplayBanner()"), 1);
  EXPECT_EQ(ScreenLines(log), std::vector<std::string>{AdTestScreen::kBannerLog});
}

TEST_F(AdTestScreenTest, LoadButtonLoadsAnInterstitialThenLogs) {
  Tap(*parts.loadInterstitialButton);
  EXPECT_EQ(world.sdk.CountOf("LoadInterstitial()"), 1);
  EXPECT_EQ(ScreenLines(log), std::vector<std::string>{AdTestScreen::kLoadInterstitialLog});
}

TEST_F(AdTestScreenTest, InActiveWithoutAVideoTheRewardButtonDoesNothing) {
  world.manager->SetInActiveAd();
  Tap(*parts.rewardButton);
  EXPECT_TRUE(ScreenLines(log).empty()) << "the screen's own check comes before the manager's shortcut";
  EXPECT_EQ(world.sdk.CountOf("ShowRewardedVideo(DefaultRewardedVideo)"), 0);
  EXPECT_FALSE(world.DialogShown());
}

TEST_F(AdTestScreenTest, InActiveWithAVideoTheRewardIsLoggedAtOnceBeforeThePress) {
  world.manager->SetInActiveAd();
  world.sdk.SetRewardedVideoAvailable(true);
  Tap(*parts.rewardButton);
  // The manager runs the reward inside the show call, and the screen logs the press after that
  // call. The coin line therefore comes first, the reverse of the order in active mode.
  EXPECT_EQ(ScreenLines(log), (std::vector<std::string>{AdTestScreen::kGetCoinLog, AdTestScreen::kRewardLog}));
  EXPECT_EQ(world.sdk.CountOf("ShowRewardedVideo(DefaultRewardedVideo)"), 0);
  EXPECT_NE(parts.logText->GetText().find(AdTestScreen::kGetCoinLog), std::string::npos) << "shown on screen too";
}

TEST_F(AdTestScreenTest, ActiveTheRewardComesWithTheSdksRewardedEvent) {
  world.sdk.SetRewardedVideoAvailable(true);
  Tap(*parts.rewardButton);
  EXPECT_EQ(world.sdk.CountOf("ShowRewardedVideo(DefaultRewardedVideo)"), 1);
  EXPECT_EQ(ScreenLines(log), std::vector<std::string>{AdTestScreen::kRewardLog});
  // Stands for a video watched to its reward. Until this event the coin line must be missing, even
  // though the video has been shown.
  world.sdk.RewardedVideo().rewarded.Invoke(AdPlacement{"DefaultRewardedVideo", "Reward", 1});
  EXPECT_EQ(ScreenLines(log), (std::vector<std::string>{AdTestScreen::kRewardLog, AdTestScreen::kGetCoinLog}));
  EXPECT_EQ(parts.lastEventText->GetText(), "Last SDK event: rewarded: DefaultRewardedVideo");
}

TEST_F(AdTestScreenTest, InterstitialButtonWaitsForTheLoad) {
  // Nothing is ready yet, so the tap must neither show an ad nor log a line.
  Tap(*parts.interstitialButton);
  EXPECT_TRUE(ScreenLines(log).empty());
  EXPECT_EQ(world.sdk.CountOf("ShowInterstitial()"), 0);

  Tap(*parts.loadInterstitialButton);
  world.sdk.SetInterstitialReady(true);  // the SDK's load has finished
  Tap(*parts.interstitialButton);
  EXPECT_EQ(world.sdk.CountOf("ShowInterstitial()"), 1);
  EXPECT_TRUE(world.manager->IsPlayingVideo());
  EXPECT_EQ(ScreenLines(log),
            (std::vector<std::string>{AdTestScreen::kLoadInterstitialLog, AdTestScreen::kInterstitialLog}));
}

TEST_F(AdTestScreenTest, StatusAndLastEventFollowTheSdk) {
  EXPECT_NE(parts.statusText->GetText().find("Rewarded video: not available"), std::string::npos);
  world.sdk.SetRewardedVideoAvailable(true);
  // The text on the screen carries the error's description but not its code 520.
  world.sdk.Interstitial().loadFailed.Invoke(AdError{520, "No internet connection"});
  world.Frames(1);
  EXPECT_NE(parts.statusText->GetText().find("Rewarded video: available"), std::string::npos);
  EXPECT_EQ(parts.lastEventText->GetText(), "Last SDK event: interstitial load failed: No internet connection");
}

TEST_F(AdTestScreenTest, TheScreensHandlersGoWithIt) {
  engine::Destroy(parts.screen->GetGameObject());
  world.Frames(1);
  // The one handler left on each event belongs to the advertising controllers, which are still
  // alive. A handler of the destroyed screen would raise the count to 2.
  EXPECT_EQ(world.sdk.RewardedVideo().rewarded.HandlerCount(), 1u) << "only the controller's is left";
  EXPECT_EQ(world.sdk.Interstitial().closed.HandlerCount(), 1u);
}

}  // namespace
