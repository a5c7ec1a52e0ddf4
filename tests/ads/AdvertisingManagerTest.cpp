/*
 * Checks the advertising manager against a test SDK that records each call as a string and lets a
 * test raise the events. Start-up calls the SDK in the first frame, so tests of later behaviour
 * run frames first and clear the recorded calls where they compare the full list. A rewarded video
 * keeps the caller's action until an event runs or drops it, while an interstitial is a routine
 * that waits until an event ends the playing state. Parameterised suites cover the screen sizes,
 * the failure dialogs and the events that end an interstitial.
 */
#include "ads/AdvertisingManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AdvertisingTestSupport.h"
#include "ads/AdLog.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Log.h"
#include "support/ParamName.h"

namespace {

using advertising_testing::AdvertisingWorld;
using advertising_testing::kAppKey;

// The order of the units is part of the text, so passing them in another order fails too.
const std::string kInit = std::string("Init(") + kAppKey + ", RewardedVideo, Interstitial, Banner)";

// --- start-up -------------------------------------------------------------------------------

struct BannerCase {
  const char* name;
  int width;
  int height;
  // Compared with height / width in whole numbers; the banner is requested only when the two are
  // equal.
  float ratio;
  bool requested;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

class AdvertisingStartUpTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(AdvertisingStartUpTest, InitialisesInOrderAndRequestsTheBannerByTheWholeNumberQuotient) {
  const BannerCase& c = GetParam();
  AdvertisingWorld world(c.ratio, c.width, c.height);
  EXPECT_TRUE(world.sdk.Calls().empty()) << "nothing before the first frame";
  world.Frames();
  std::vector<std::string> expected = {kInit, "ValidateIntegration()", "ShouldTrackNetworkState(true)"};
  // The banner request, if there is one, comes after the other start-up calls.
  if (c.requested) expected.emplace_back("LoadBanner(Smart, Top)");
  EXPECT_EQ(world.sdk.Calls(), expected);
  world.Frames(30);
  EXPECT_EQ(world.sdk.Calls(), expected) << "start-up runs once";
}

// The division drops the fraction. 1920 / 1080 gives 1, so ratio 1.0 gets a banner and 1.5 does
// not. 2400 / 1080 gives 2, but 2159 / 1080 is still 1, one pixel short of matching 2.0. In
// landscape 1080 / 1920 gives 0, which only ratio 0.0 matches.
INSTANTIATE_TEST_SUITE_P(Screens, AdvertisingStartUpTest,
                         ::testing::Values(BannerCase{"Hd1080x1920Ratio1_5NoBanner", 1080, 1920, 1.5f, false},
                                           BannerCase{"Hd1080x1920Ratio1Banner", 1080, 1920, 1.0f, true},
                                           BannerCase{"Tall1080x2400Ratio2Banner", 1080, 2400, 2.0f, true},
                                           BannerCase{"Tall1080x2400Ratio2_5NoBanner", 1080, 2400, 2.5f, false},
                                           BannerCase{"JustBelow1080x2159Ratio2NoBanner", 1080, 2159, 2.0f, false},
                                           BannerCase{"Landscape1920x1080Ratio1NoBanner", 1920, 1080, 1.0f, false},
                                           BannerCase{"Landscape1920x1080Ratio0Banner", 1920, 1080, 0.0f, true}),
                         testing_support::ByName());

TEST(AdvertisingManagerTest, HandlersAreRegisteredOnceEvenWhenEnabledAgain) {
  AdvertisingWorld world;
  world.Frames();
  // Switching the root off and on goes through the enabling a second time. A count of 2 below
  // would mean that one SDK event is handled twice.
  world.root->SetActive(false);
  world.root->SetActive(true);
  world.Frames();
  const InterstitialEvents& interstitial = world.sdk.Interstitial();
  for (std::size_t count : {interstitial.opened.HandlerCount(), interstitial.clicked.HandlerCount(),
                            interstitial.closed.HandlerCount(), interstitial.showSucceeded.HandlerCount(),
                            interstitial.loadFailed.HandlerCount(), interstitial.showFailed.HandlerCount()}) {
    EXPECT_EQ(count, 1u);
  }
  const RewardedVideoEvents& video = world.sdk.RewardedVideo();
  for (std::size_t count :
       {video.opened.HandlerCount(), video.clicked.HandlerCount(), video.closed.HandlerCount(),
        video.availabilityChanged.HandlerCount(), video.started.HandlerCount(), video.ended.HandlerCount(),
        video.rewarded.HandlerCount(), video.showFailed.HandlerCount()}) {
    EXPECT_EQ(count, 1u);
  }
}

TEST(AdvertisingManagerTest, InterstitialHandlersAreUpFromTheEnableBeforeTheFirstFrame) {
  // No frame is run here on purpose: enabling registers the interstitial handlers, and the first
  // frame adds the video's. An event raised in between would reach only the former.
  AdvertisingWorld world;
  EXPECT_EQ(world.sdk.Interstitial().closed.HandlerCount(), 1u);
  EXPECT_EQ(world.sdk.RewardedVideo().closed.HandlerCount(), 0u) << "the video's come with the first frame";
}

TEST(AdvertisingManagerTest, DestroyedControllersLeaveNoHandlersBehind) {
  AdvertisingWorld world;
  world.Frames();
  // The SDK outlives the controllers here, so a handler left on it would call into a destroyed
  // object.
  engine::Destroy(world.root);
  world.Frames();
  EXPECT_EQ(world.sdk.Interstitial().closed.HandlerCount(), 0u);
  EXPECT_EQ(world.sdk.RewardedVideo().rewarded.HandlerCount(), 0u);
}

TEST(AdvertisingManagerTest, EveryPauseAndResumeReachesTheSdk) {
  AdvertisingWorld world;
  world.Frames();
  world.sdk.ClearCalls();
  // No frame runs between the two changes or after them, so both must be passed on directly and
  // not gathered up for the next frame.
  world.platform.SetApplicationPaused(true);
  world.platform.SetApplicationPaused(false);
  EXPECT_EQ(world.sdk.Calls(), (std::vector<std::string>{"OnApplicationPause(true)", "OnApplicationPause(false)"}));
}

// --- mode and banner ------------------------------------------------------------------------

TEST(AdvertisingManagerTest, ModeStartsActiveAndSwitchesTheBanner) {
  AdvertisingWorld world(1.5f);  // no banner requested: the calls still reach the SDK
  world.Frames();
  EXPECT_EQ(world.manager->Mode(), AdvertisingMode::Active);
  EXPECT_FALSE(world.manager->IsPlayingVideo());
  world.sdk.ClearCalls();
  // Going inactive hides the banner and going active displays it again. Of the four calls expected
  // below, the first two come from the mode switches and the last two from the direct calls.
  world.manager->SetInActiveAd();
  EXPECT_EQ(world.manager->Mode(), AdvertisingMode::InActive);
  world.manager->SetActiveAd();
  EXPECT_EQ(world.manager->Mode(), AdvertisingMode::Active);
  world.manager->HideBanner();
  world.manager->ShowBanner();
  EXPECT_EQ(world.sdk.Calls(),
            (std::vector<std::string>{"HideBanner()", "DisplayBanner()", "HideBanner()", "DisplayBanner()"}));
}

TEST(AdvertisingManagerTest, LoadInterstitialAsksTheSdk) {
  AdvertisingWorld world;
  world.Frames();
  world.sdk.ClearCalls();
  world.manager->LoadInterstitial();
  EXPECT_EQ(world.sdk.Calls(), std::vector<std::string>{"LoadInterstitial()"});
}

// --- rewarded video -------------------------------------------------------------------------

class RewardVideoTest : public ::testing::Test {
 protected:
  // The video handlers are registered in the first frame. Without it the events raised in these
  // tests would reach nobody.
  void SetUp() override { world.Frames(); }
  void Show() {
    world.manager->ShowRewardVideo(AdvertisingManager::_RewardPlacementName, [this] { ++rewards; });
  }
  RewardedVideoEvents& Events() { return world.sdk.RewardedVideo(); }
  AdPlacement Placement() const { return {AdvertisingManager::_RewardPlacementName, "Reward", 1}; }

  AdvertisingWorld world;
  // Counts the runs of the action passed by Show(): 0 means not run or dropped, 1 paid out, 2 paid
  // twice.
  int rewards = 0;
};

// The mode is looked at before the network and before the SDK, so being offline brings no dialog
// and the reward is still given.
TEST_F(RewardVideoTest, InActiveRunsTheRewardAtOnceWithoutAskingAnythingEvenOffline) {
  world.manager->SetInActiveAd();
  world.GoOffline();
  world.sdk.ClearCalls();
  Show();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(world.sdk.Calls().empty());
  EXPECT_FALSE(world.DialogShown());
  EXPECT_FALSE(world.manager->IsPlayingVideo());
}

TEST_F(RewardVideoTest, AvailableVideoIsShownWithItsPlacement) {
  world.sdk.SetRewardedVideoAvailable(true);
  world.sdk.ClearCalls();
  Show();
  // Availability is asked first, and the show follows only on a yes. The exact list also rules out
  // a second question or a second show.
  EXPECT_EQ(world.sdk.Calls(),
            (std::vector<std::string>{"IsRewardedVideoAvailable()", "ShowRewardedVideo(DefaultRewardedVideo)"}));
  EXPECT_TRUE(world.manager->IsPlayingVideo());
  EXPECT_EQ(rewards, 0) << "nothing before the SDK says so";
}

TEST_F(RewardVideoTest, RewardedThenClosedRunsTheActionOnce) {
  world.sdk.SetRewardedVideoAvailable(true);
  Show();
  Events().rewarded.Invoke(Placement());
  EXPECT_EQ(rewards, 1);
  // The reward alone ends the playing state, without waiting for closed. The closed event that
  // follows must find no action left to run.
  EXPECT_FALSE(world.manager->IsPlayingVideo());
  Events().closed.Invoke();
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardVideoTest, ClosedBeforeRewardedDropsTheAction) {
  world.sdk.SetRewardedVideoAvailable(true);
  Show();
  Events().closed.Invoke();
  EXPECT_FALSE(world.manager->IsPlayingVideo());
  // The closed event has already dropped the stored action, so a reward arriving after it pays
  // nothing. The order of the two events decides the outcome.
  Events().rewarded.Invoke(Placement());
  EXPECT_EQ(rewards, 0);
}

TEST_F(RewardVideoTest, RewardedTwiceRunsTheActionOnce) {
  world.sdk.SetRewardedVideoAvailable(true);
  Show();
  Events().rewarded.Invoke(Placement());
  // The first event uses up the stored action, so a repeated one has nothing to run.
  Events().rewarded.Invoke(Placement());
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardVideoTest, ShowFailedDropsTheActionAndEndsThePlaying) {
  world.sdk.SetRewardedVideoAvailable(true);
  Show();
  Events().showFailed.Invoke(AdError{509, "No ads to show"});
  EXPECT_FALSE(world.manager->IsPlayingVideo());
  // A failed show drops the action just as closing does; a later reward must not bring it back.
  Events().rewarded.Invoke(Placement());
  EXPECT_EQ(rewards, 0);
}

TEST_F(RewardVideoTest, ASecondShowReplacesTheStoredAction) {
  world.sdk.SetRewardedVideoAvailable(true);
  Show();
  int second = 0;
  // The manager holds one action at a time. This call overwrites the first although its video
  // still counts as playing, so the single reward below runs only the new action.
  world.manager->ShowRewardVideo(AdvertisingManager::_RewardPlacementName, [&second] { ++second; });
  Events().rewarded.Invoke(Placement());
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(RewardVideoTest, EventsThatCarryNoRewardChangeNothing) {
  world.sdk.SetRewardedVideoAvailable(true);
  Show();
  // None of these five events may touch the stored action or the playing state. The reward at the
  // end proves that the action outlived them.
  Events().opened.Invoke();
  Events().clicked.Invoke(Placement());
  Events().availabilityChanged.Invoke(false);
  Events().started.Invoke();
  Events().ended.Invoke();
  EXPECT_TRUE(world.manager->IsPlayingVideo());
  Events().rewarded.Invoke(Placement());
  EXPECT_EQ(rewards, 1);
}

// --- the failure table ----------------------------------------------------------------------

struct DialogCase {
  const char* name;
  bool offline;
  bool interstitial;  //!< else a rewarded video
  // The exact text, line breaks included. The two offline messages use the same words and differ
  // only in their breaks.
  const char* message;
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class AdvertisingDialogTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(AdvertisingDialogTest, ShowsTheMessageAndPlaysNothing) {
  const DialogCase& c = GetParam();
  AdvertisingWorld world;
  world.Frames();
  if (c.offline) {
    world.GoOffline();
    // Both kinds of ad are made ready, so were the network looked at later, an ad would be shown
    // instead of the dialog.
    world.sdk.SetRewardedVideoAvailable(true);  // the network check comes first
    world.sdk.SetInterstitialReady(true);
  }
  world.sdk.ClearCalls();
  int rewards = 0;
  // Stays empty in the video cases; an empty handle reports that it is not running, so the check
  // below can serve both kinds.
  engine::RoutineHandle routine;
  if (c.interstitial) {
    routine = engine::StartRoutine(*world.manager, world.manager->ShowInterstitialRoutine());
  } else {
    world.manager->ShowRewardVideo(AdvertisingManager::_RewardPlacementName, [&rewards] { ++rewards; });
  }
  EXPECT_TRUE(world.DialogShown());
  EXPECT_EQ(world.DialogText(), c.message);
  EXPECT_FALSE(world.manager->IsPlayingVideo());
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(routine.IsRunning());
  // Searching backwards from position 0 can match only at the start of the string. This rejects a
  // show of either kind, while a question such as IsInterstitialReady() passes.
  for (const std::string& call : world.sdk.Calls()) EXPECT_EQ(call.rfind("Show", 0), std::string::npos) << call;
}

// An interstitial that is not ready has no case here because it ends without a dialog, as
// NotReadyEndsAtOnceShowingNothing checks.
INSTANTIATE_TEST_SUITE_P(
    Failures, AdvertisingDialogTest,
    ::testing::Values(DialogCase{"OfflineRewardedVideo", true, false,
                                 "No data received. Please check the network status and try again in a place with a "
                                 "good signal."},
                      DialogCase{"OfflineInterstitial", true, true,
                                 "No data received.\nPlease check the network status and\ntry again in a place with a "
                                 "good signal."},
                      DialogCase{"RewardedVideoNotAvailable", false, false, "Now preparing ad."}),
    testing_support::ByName());

// --- interstitial routine -------------------------------------------------------------------

class InterstitialRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Frames(); }
  // The routine runs up to its first wait inside StartRoutine, so tests can look at the SDK calls
  // and the handle straight away, without a frame.
  engine::RoutineHandle Start() {
    return engine::StartRoutine(*world.manager, world.manager->ShowInterstitialRoutine());
  }
  InterstitialEvents& Events() { return world.sdk.Interstitial(); }

  AdvertisingWorld world;
};

TEST_F(InterstitialRoutineTest, NotReadyEndsAtOnceShowingNothing) {
  world.sdk.ClearCalls();
  const engine::RoutineHandle routine = Start();
  EXPECT_FALSE(routine.IsRunning());
  // The routine stops at the SDK's no: it neither shows an ad nor asks for a load.
  EXPECT_EQ(world.sdk.Calls(), std::vector<std::string>{"IsInterstitialReady()"});
  EXPECT_FALSE(world.DialogShown());
  EXPECT_FALSE(world.manager->IsPlayingVideo());
}

TEST_F(InterstitialRoutineTest, InActiveEndsWithoutAskingTheSdkEvenOffline) {
  world.manager->SetInActiveAd();
  world.GoOffline();
  world.sdk.SetInterstitialReady(true);
  world.sdk.ClearCalls();
  // The mode comes first here too: the interstitial is ready and the network is gone, yet the SDK
  // is not asked and no dialog appears.
  EXPECT_FALSE(Start().IsRunning());
  EXPECT_TRUE(world.sdk.Calls().empty());
  EXPECT_FALSE(world.DialogShown());
}

TEST_F(InterstitialRoutineTest, NoInterstitialIsLoadedAgainAfterItsShow) {
  world.sdk.SetInterstitialReady(true);
  const engine::RoutineHandle routine = Start();
  Events().closed.Invoke();
  // Gives the routine time to end and a reload time to show up. Loading the next interstitial is
  // left to whoever calls LoadInterstitial().
  world.Frames(5);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(world.sdk.CountOf("LoadInterstitial()"), 0);
}

TEST_F(InterstitialRoutineTest, OtherEventsDoNotEndTheWait) {
  world.sdk.SetInterstitialReady(true);
  const engine::RoutineHandle routine = Start();
  Events().opened.Invoke();
  Events().showSucceeded.Invoke();
  Events().clicked.Invoke();
  // The wait has no time limit that these 600 frames would reach; only an event that ends the
  // playing state lets the routine go on.
  world.Frames(600);
  EXPECT_TRUE(routine.IsRunning()) << "an ad the SDK never ends keeps the routine waiting";
  EXPECT_TRUE(world.manager->IsPlayingVideo());
}

struct EndCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the cases capture nothing. It gets
  // the SDK's events and raises one of them.
  void (*send)(InterstitialEvents&);
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class InterstitialEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(InterstitialEndTest, ReadyInterstitialIsShownAndWaitedForUntilTheSdkEndsIt) {
  AdvertisingWorld world;
  world.Frames();
  world.sdk.SetInterstitialReady(true);
  world.sdk.ClearCalls();
  const engine::RoutineHandle routine = engine::StartRoutine(*world.manager, world.manager->ShowInterstitialRoutine());
  EXPECT_EQ(world.sdk.Calls(), (std::vector<std::string>{"IsInterstitialReady()", "ShowInterstitial()"}));
  EXPECT_TRUE(world.manager->IsPlayingVideo());
  // Shows that the routine is held by the missing event and does not run out by itself.
  world.Frames(120);
  EXPECT_TRUE(routine.IsRunning());
  GetParam().send(world.sdk.Interstitial());
  // The handler clears the playing state inside Invoke, so this holds at once. The routine sees it
  // only at its next check, which is why one more frame is run before it counts as ended.
  EXPECT_FALSE(world.manager->IsPlayingVideo());
  EXPECT_TRUE(routine.IsRunning()) << "the wait is checked once per frame";
  world.Frames();
  EXPECT_FALSE(routine.IsRunning());
}

// A failed load is among the endings, so it frees the waiting routine even though the ad had been
// reported ready and shown.
INSTANTIATE_TEST_SUITE_P(Ends, InterstitialEndTest,
                         ::testing::Values(EndCase{"Closed", [](InterstitialEvents& e) { e.closed.Invoke(); }},
                                           EndCase{"LoadFailed",
                                                   [](InterstitialEvents& e) {
                                                     e.loadFailed.Invoke(AdError{520, "x"});
                                                   }},
                                           EndCase{"ShowFailed",
                                                   [](InterstitialEvents& e) {
                                                     e.showFailed.Invoke(AdError{509, "x"});
                                                   }}),
                         testing_support::ByName());

// --- log ------------------------------------------------------------------------------------

TEST(AdLogTest, WritesNothingInThisBuild) {
  // Capturing starts before the three calls, so a line written at any of these levels would be
  // caught.
  engine::LogCapture log;
  AdLog::Log("a");
  AdLog::LogWarning("b");
  AdLog::LogError("c");
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
