/*
 * Drives the simulated ad SDK through a headless engine, frame by frame, and checks what it
 * reports and what it draws. The fixture subscribes to interstitial and rewarded video events and
 * appends them to one list, which tests empty with TakeEvents() so that the next comparison covers
 * only newer events. Requests go straight to the simulator, but their events arrive only as frames
 * run, so a test must advance time before it looks. The screen tests add pointer input and search
 * the drawn text.
 */
#include "ads/sdk/AdSimulator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ads/sdk/AdSimulatorView.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

// Passed to Init() by the tests that need a rewarded video, which then loads without a load call
// of its own.
constexpr std::array kUnits = {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner};

// Frames covering that many seconds, plus one for the event delivery.
int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f) + 1; }

class AdSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With no SDK set, Current() falls back to the engine's own simulator. The cast below depends
    // on that; an SDK left set by another test would make it wrong.
    AdMediationSdk::SetCurrent(nullptr);
    sim = &static_cast<AdSimulator&>(AdMediationSdk::Current());
    // Adds the phase in which the handler ran, so "i.closed@Timers" checks both the event and its
    // place in the frame. Events with arguments record those instead of the phase.
    auto record = [this](const char* name) {
      return [this, name] { events.push_back(std::string(name) + "@" + engine::FramePhaseName(Phase())); };
    };
    sim->Interstitial().opened.Add(this, record("i.opened"));
    sim->Interstitial().showSucceeded.Add(this, record("i.showSucceeded"));
    sim->Interstitial().closed.Add(this, record("i.closed"));
    sim->Interstitial().loadFailed.Add(this,
                                       [this](const AdError& e) { events.push_back("i.loadFailed " + e.description); });
    sim->Interstitial().showFailed.Add(this,
                                       [this](const AdError& e) { events.push_back("i.showFailed " + e.description); });
    sim->RewardedVideo().opened.Add(this, record("v.opened"));
    sim->RewardedVideo().started.Add(this, record("v.started"));
    sim->RewardedVideo().ended.Add(this, record("v.ended"));
    sim->RewardedVideo().closed.Add(this, record("v.closed"));
    sim->RewardedVideo().availabilityChanged.Add(this, [this](bool available) {
      events.push_back(std::string("v.available ") + (available ? "true" : "false"));
    });
    sim->RewardedVideo().rewarded.Add(
        this, [this](const AdPlacement& p) { events.push_back("v.rewarded " + p.placementName); });
    sim->RewardedVideo().showFailed.Add(
        this, [this](const AdError& e) { events.push_back("v.showFailed " + e.description); });
  }
  engine::FramePhase Phase() { return platform.GetEngine().CurrentPhase(); }
  void Frames(int count) { platform.RunFrames(count); }
  // Seconds(5.0f) runs 5 * 60 + 1 = 301 frames.
  void Seconds(float seconds) { Frames(FramesFor(seconds)); }
  void GoOffline() { platform.Services().SetInternetReachability(engine::NetworkReachability::NotReachable); }
  // Leaves the list empty for the next step of the test.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  engine::HeadlessPlatform platform;
  AdSimulator* sim = nullptr;
  std::vector<std::string> events;
};

TEST_F(AdSimulatorTest, IsTheDefaultSdkOfEachEngine) {
  // Compares addresses: Current() has to hand out the very simulator the engine owns, not a second
  // one with its own state.
  EXPECT_EQ(&AdMediationSdk::Current(), &platform.GetEngine().Subsystem<AdSimulator>());
}

TEST_F(AdSimulatorTest, BannerShowsOnceLoadedAndFollowsDisplayAndHide) {
  sim->LoadBanner(BannerSize::Smart, BannerPosition::Top);
  // Stops three frames short of the full count, and the next three complete it. The load time is
  // thus checked from both sides: not early, and not late.
  Frames(FramesFor(AdSimulator::kBannerLoadSeconds) - 3);
  EXPECT_FALSE(sim->IsBannerShown());
  Frames(3);
  EXPECT_TRUE(sim->IsBannerShown());
  sim->HideBanner();
  EXPECT_FALSE(sim->IsBannerShown());
  sim->DisplayBanner();
  EXPECT_TRUE(sim->IsBannerShown());
}

TEST_F(AdSimulatorTest, DisplayWithoutALoadedBannerShowsNothing) {
  // The request must not start a load or be taken for one, so no banner comes up however long the
  // wait below runs.
  sim->DisplayBanner();
  Seconds(5.0f);
  EXPECT_FALSE(sim->IsBannerShown());
}

TEST_F(AdSimulatorTest, InterstitialIsReadyAfterItsLoadAndClosesOnlyAfterItsDelay) {
  sim->LoadInterstitial();
  EXPECT_FALSE(sim->IsInterstitialReady());
  Seconds(AdSimulator::kInterstitialLoadSeconds);
  ASSERT_TRUE(sim->IsInterstitialReady());

  sim->ShowInterstitial();
  EXPECT_TRUE(events.empty()) << "never from inside the call";
  EXPECT_EQ(sim->Showing(), AdSimulator::FullScreen::Interstitial);
  EXPECT_FALSE(sim->IsInterstitialReady()) << "a show uses the interstitial up";
  // One frame delivers both events, in this order.
  Frames(1);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"i.opened@Timers", "i.showSucceeded@Timers"}));

  // A close asked for too early is dropped, not kept for later: no closed event follows when the
  // delay has run out, and it takes the second request to end the ad.
  sim->RequestClose();
  Frames(1);
  EXPECT_EQ(sim->Showing(), AdSimulator::FullScreen::Interstitial) << "too early to close";
  Seconds(AdSimulator::kInterstitialCloseDelaySeconds);
  EXPECT_TRUE(sim->CanClose());
  EXPECT_TRUE(TakeEvents().empty());
  sim->RequestClose();
  Frames(1);
  EXPECT_EQ(sim->Showing(), AdSimulator::FullScreen::None);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"i.closed@Timers"});
}

TEST_F(AdSimulatorTest, ShowingWhatIsNotReadyFails) {
  // Neither ad was loaded. Each call reports its own failure in the next frame, in the order of
  // the calls, and nothing takes the screen.
  sim->ShowInterstitial();
  sim->ShowRewardedVideo("DefaultRewardedVideo");
  Frames(1);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"i.showFailed No ads to show", "v.showFailed No ads to show"}));
  EXPECT_EQ(sim->Showing(), AdSimulator::FullScreen::None);
}

TEST_F(AdSimulatorTest, RewardedVideoCountsDownThenRewardsAndClosesWhenClosed) {
  sim->Init("key", kUnits);
  Seconds(AdSimulator::kRewardedVideoLoadSeconds);
  ASSERT_TRUE(sim->IsRewardedVideoAvailable());
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"v.available true"});

  sim->ShowRewardedVideo("DefaultRewardedVideo");
  Frames(1);
  // The video is used up as it opens, so the change of availability comes between opened and
  // started.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"v.opened@Timers", "v.available false", "v.started@Timers"}));
  // Nothing may be sent while the countdown runs; the last three frames then bring its end and the
  // reward together.
  Frames(FramesFor(AdSimulator::kRewardedVideoSeconds) - 3);
  EXPECT_TRUE(events.empty());
  Frames(3);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"v.ended@Timers", "v.rewarded DefaultRewardedVideo"}));
  EXPECT_EQ(sim->Showing(), AdSimulator::FullScreen::RewardedVideo) << "stays up until closed";
  sim->RequestClose();
  Frames(1);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"v.closed@Timers"});
  // No Init() or load call is made in between; time alone brings the next video.
  Seconds(AdSimulator::kRewardedVideoLoadSeconds);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"v.available true"}) << "the next video loads by itself";
}

TEST_F(AdSimulatorTest, RewardedVideoClosedEarlySendsClosedOnly) {
  sim->Init("key", kUnits);
  Seconds(AdSimulator::kRewardedVideoLoadSeconds);
  sim->ShowRewardedVideo("DefaultRewardedVideo");
  // Halfway through the countdown, so no reward has been earned yet.
  Seconds(AdSimulator::kRewardedVideoSeconds / 2.0f);
  TakeEvents();
  sim->RequestClose();
  // Runs for the whole length of the video to show that the reward does not turn up late. Another
  // video may finish loading meanwhile, so only the first event is compared exactly and the others
  // are just searched for a reward.
  Seconds(AdSimulator::kRewardedVideoSeconds);
  const std::vector<std::string> after = TakeEvents();
  EXPECT_EQ(after.front(), "v.closed@Timers");
  for (const std::string& event : after) EXPECT_EQ(event.find("rewarded"), std::string::npos) << event;
}

TEST_F(AdSimulatorTest, TimeStandsStillWhilePaused) {
  sim->LoadInterstitial();
  // The load is already under way when the pause begins, so this checks that its remaining time
  // stops, not merely that new requests wait.
  sim->OnApplicationPause(true);
  Seconds(5.0f);
  EXPECT_FALSE(sim->IsInterstitialReady());
  sim->OnApplicationPause(false);
  Seconds(AdSimulator::kInterstitialLoadSeconds);
  EXPECT_TRUE(sim->IsInterstitialReady());
}

TEST_F(AdSimulatorTest, OfflineLoadsFail) {
  GoOffline();
  sim->Init("key", kUnits);
  sim->LoadBanner(BannerSize::Smart, BannerPosition::Top);
  sim->LoadInterstitial();
  // The failure is known from the start, yet it is not reported from inside the calls.
  EXPECT_TRUE(events.empty());
  Seconds(5.0f);
  // Among these three loads, the fixture records a failure event for the interstitial alone. The
  // banner and the video are checked through their state below.
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"i.loadFailed No internet connection"});
  EXPECT_FALSE(sim->IsBannerShown());
  EXPECT_FALSE(sim->IsInterstitialReady());
  EXPECT_FALSE(sim->IsRewardedVideoAvailable());
}

TEST_F(AdSimulatorTest, EventsCausedByAHandlerComeInALaterFrame) {
  // Registered under the platform's address, apart from the fixture's own handler on the same
  // event, which is registered under this. Both run.
  sim->Interstitial().loadFailed.Add(&platform, [this](const AdError&) { sim->ShowInterstitial(); });
  GoOffline();
  sim->LoadInterstitial();
  // The handler asks for a show while this event is being delivered. The resulting failure waits
  // for the next frame instead of joining the current one, so the list holds a single entry here.
  Frames(1);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"i.loadFailed No internet connection"});
  Frames(1);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"i.showFailed No ads to show"});
}

// --- what a person sees ---------------------------------------------------------------------

TEST_F(AdSimulatorTest, TheBannerIsDrawnAsALabelledStripAtTheTop) {
  // The label has to be absent before the load, or finding it afterwards would prove nothing.
  Frames(1);
  EXPECT_EQ(platform.Device().FindText("Test Ad"), nullptr);
  sim->LoadBanner(BannerSize::Smart, BannerPosition::Top);
  Seconds(AdSimulator::kBannerLoadSeconds);
  const engine::TextRunDraw* label = platform.Device().FindText("Test Ad");
  ASSERT_NE(label, nullptr);
  // The strip's height follows from the screen width of 540. With y growing upwards to 960, a
  // label inside the strip has its baseline above 960 minus that height.
  const float bannerHeight = 540.0f * AdSimulatorView::kBannerHeightPerWidth;
  EXPECT_GT(label->baselineLeft.y, 960.0f - bannerHeight);
  sim->HideBanner();
  // The banner's state changes at once, but the device keeps the old drawing until a new frame is
  // drawn.
  Frames(1);
  EXPECT_EQ(platform.Device().FindText("Test Ad"), nullptr);
}

// Adds presses on the ad's own close button, so that closing passes through the input and the
// layout instead of calling RequestClose() directly.
class AdSimulatorScreenTest : public AdSimulatorTest {
 protected:
  // A complete click: one frame with the pointer down and one with it up. The centre is computed
  // for the same 540 by 960 screen, so another screen size would miss the button.
  void PressClose() {
    const engine::Vector2 centre = AdSimulatorView::CloseButton(540, 960).center;
    engine::Input::FeedPointer(0, true, centre);
    Frames(1);
    engine::Input::FeedPointer(0, false, centre);
    Frames(1);
  }
};

TEST_F(AdSimulatorScreenTest, AFullScreenAdCoversTheScreenAndTakesTheInputUntilClosed) {
  sim->LoadInterstitial();
  Seconds(AdSimulator::kInterstitialLoadSeconds);
  // The game is holding a press when the ad comes up. Unless the ad releases it, the game would
  // see the button as held for as long as the ad stays.
  engine::Input::FeedPointer(0, true, {100, 100});
  Frames(1);
  ASSERT_TRUE(engine::Input::GetMouseButton(0));

  sim->ShowInterstitial();
  Frames(2);
  EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "released for the game as the ad came up";
  EXPECT_NE(platform.Device().FindText("TEST AD"), nullptr);
  EXPECT_NE(platform.Device().FindText("Interstitial"), nullptr);
  // A fresh press during the ad must not reach the game either.
  engine::Input::FeedPointer(0, true, {100, 100});
  Frames(1);
  EXPECT_EQ(engine::Input::TouchCount(), 0);

  // The same click is made before and after the delay, so only the elapsed time can account for
  // the different result.
  PressClose();
  EXPECT_EQ(sim->Showing(), AdSimulator::FullScreen::Interstitial) << "not before its delay";
  Seconds(AdSimulator::kInterstitialCloseDelaySeconds);
  PressClose();
  EXPECT_EQ(sim->Showing(), AdSimulator::FullScreen::None);
  EXPECT_EQ(platform.Device().FindText("TEST AD"), nullptr);
  engine::Input::FeedPointer(0, true, {100, 100});
  Frames(1);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0)) << "the game has its input back";
}

TEST_F(AdSimulatorScreenTest, TheRewardedVideoShowsItsCountdownAndClosesAtAnyTime) {
  sim->Init("key", kUnits);
  Seconds(AdSimulator::kRewardedVideoLoadSeconds);
  sim->ShowRewardedVideo("DefaultRewardedVideo");
  Frames(1);
  EXPECT_NE(platform.Device().FindText("Rewarded video"), nullptr);
  // The countdown starts at 5 and is read one frame after the show, before the number has changed.
  EXPECT_NE(platform.Device().FindText("5"), nullptr);
  Seconds(AdSimulator::kRewardedVideoSeconds);
  EXPECT_NE(platform.Device().FindText("Reward granted"), nullptr);
  // Drops the events of the show and the reward, leaving only the close to compare.
  TakeEvents();
  PressClose();
  EXPECT_EQ(sim->Showing(), AdSimulator::FullScreen::None);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"v.closed@Timers"});
}

}  // namespace
