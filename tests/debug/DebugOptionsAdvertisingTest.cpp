// The debug options' advertising switches and the data wipe, against the real advertising
// manager on the recording SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdvertisingTestSupport.h"
#include "debug/DebugOptions.h"
#include "engine/core/Log.h"

namespace {

using advertising_testing::AdvertisingWorld;

// Presses the debug switches that turn advertising on and off and checks what a rewarded request
// then does. SetUp runs the world's frames first, so the switches act on a manager that is already
// running. Tests that compare SDK calls clear the recording after the preparation, which leaves
// just the calls under test. The last test has no advertising world and expects errors in the log
// instead.
class DebugOptionsAdvertisingTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Frames(); }
  void RequestReward() {
    world.manager->ShowRewardVideo(AdvertisingManager::_RewardPlacementName, [this] { ++rewards; });
  }

  AdvertisingWorld world;
  DebugOptions options;
  int rewards = 0;
};

TEST_F(DebugOptionsAdvertisingTest, AfterSetInActiveAdARewardedRequestGrantsAtOnce) {
  world.sdk.SetRewardedVideoAvailable(true);
  options.Find("SetInActiveAd")->press();
  EXPECT_EQ(world.manager->Mode(), AdvertisingMode::InActive);
  world.sdk.ClearCalls();
  RequestReward();
  // The reward arrives inside the request itself; no frame runs between the two lines.
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(world.sdk.Calls().empty()) << "no ad is shown";
  EXPECT_FALSE(world.manager->IsPlayingVideo());
}

TEST_F(DebugOptionsAdvertisingTest, SetActiveAdBringsTheAdsBack) {
  options.SetInActiveAd();
  world.sdk.SetRewardedVideoAvailable(true);
  // Cleared before the press, so the expected list covers the switch as well as the request after
  // it.
  world.sdk.ClearCalls();
  options.Find("SetActiveAd")->press();
  EXPECT_EQ(world.manager->Mode(), AdvertisingMode::Active);
  RequestReward();
  EXPECT_EQ(rewards, 0) << "the reward waits for the video";
  EXPECT_EQ(world.sdk.Calls(), (std::vector<std::string>{"DisplayBanner()", "IsRewardedVideoAvailable()",
                                                         "ShowRewardedVideo(DefaultRewardedVideo)"}));
}

TEST_F(DebugOptionsAdvertisingTest, AllDeleteLeavesTheAdvertisingModeAlone) {
  options.SetInActiveAd();
  options.AllDelete();
  EXPECT_EQ(world.manager->Mode(), AdvertisingMode::InActive);
}

TEST(DebugOptionsWithoutAdsTest, TheSwitchesLogTheMissingManager) {
  engine::HeadlessPlatform platform;
  DebugOptions options;
  engine::LogCapture log;
  options.SetInActiveAd();
  options.SetActiveAd();
  // One error per switch, so a missing manager is reported both times and does not stop the test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Type : AdvertisingManager"));
}

}  // namespace
