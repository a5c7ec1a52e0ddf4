/*
 * Plays test ads on its own clock, which Step advances once per frame. Calls from the game switch
 * flags, start timed loads or queue events; Step then completes the loads that are due, sends the
 * reward, acts on a requested close and delivers the queue last. One full-screen ad can be up at a
 * time, and it holds the pointer from Show to Close.
 */
#include "ads/sdk/AdSimulator.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

AdSimulator::AdSimulator(engine::Engine& engine) : _engine(engine) {
  // Made first, so they outlive the simulator (subsystems go in reverse order of creation).
  engine.Subsystem<engine::InputSystem>();
  _view = std::make_unique<AdSimulatorView>(engine, *this);
  _step = engine.AddFrameStep(
      engine::FramePhase::Timers, [this] { Step(); }, "AdSimulator");
}

AdSimulator::~AdSimulator() {
  // The step captures this, so it must be gone before the object is.
  _engine.RemoveFrameStep(_step);
  auto* input = _engine.FindSubsystem<engine::InputSystem>();
  // The capture's callback also holds this; it is released here if an ad is still up.
  if (_showing != FullScreen::None && input != nullptr) input->SetPointerCapture(nullptr);
}

bool AdSimulator::CanClose() const {
  if (_showing == FullScreen::Interstitial) return ShowingSeconds() >= kInterstitialCloseDelaySeconds;
  return _showing == FullScreen::RewardedVideo;
}

float AdSimulator::SecondsLeft() const {
  const float length = _showing == FullScreen::Interstitial ? kInterstitialCloseDelaySeconds : kRewardedVideoSeconds;
  // An interstitial up for 1 s has 3 - 1 = 2 s left. A video left open for 7 s would give 5 - 7 =
  // -2, which is clamped to 0.
  return _showing == FullScreen::None ? 0.0f : std::max(0.0f, length - ShowingSeconds());
}

void AdSimulator::Init(std::string_view appKey, std::span<const AdUnit> adUnits) {
  (void)appKey;  // test ads need no account
  // A repeated Init must not restart the rewarded video's load.
  if (_initialized) return;
  _initialized = true;
  if (std::find(adUnits.begin(), adUnits.end(), AdUnit::RewardedVideo) != adUnits.end() && Online()) {
    Start(_rewardedVideoLoad, kRewardedVideoLoadSeconds);
  }
}

void AdSimulator::ValidateIntegration() {
  engine::Log::Debug("Ad simulator: integration checked, test ads only (no ad network is reached)");
}

void AdSimulator::LoadBanner(BannerSize size, BannerPosition position) {
  (void)size;
  (void)position;  // the simulator draws its banner at the top, where the game asks for it
  if (Online()) Start(_bannerLoad, kBannerLoadSeconds);
}

void AdSimulator::LoadInterstitial() {
  if (Online()) {
    // A second request restarts the wait: asked at 2.0 s the ad is due at 3.0 s, asked again at
    // 2.5 s it moves to 3.5 s.
    Start(_interstitialLoad, kInterstitialLoadSeconds);
  } else {
    Post([this] { Interstitial().loadFailed.Invoke(AdError{kNoInternetErrorCode, "No internet connection"}); });
  }
}

void AdSimulator::ShowInterstitial() {
  // Also refuses while another full-screen ad is up; the ready interstitial is then kept for
  // later.
  if (!_interstitialReady || _showing != FullScreen::None) {
    ShowFailed(Interstitial().showFailed);
    return;
  }
  _interstitialReady = false;
  Show(FullScreen::Interstitial);
  Post([this] { Interstitial().opened.Invoke(); });
  Post([this] { Interstitial().showSucceeded.Invoke(); });
}

void AdSimulator::ShowRewardedVideo(std::string_view placementName) {
  if (!_rewardedVideoAvailable || _showing != FullScreen::None) {
    ShowFailed(RewardedVideo().showFailed);
    return;
  }
  _rewardedVideoAvailable = false;
  // Copied into a string because the reward event needs the name seconds later, when the caller's
  // text may be gone.
  _placementName = placementName;
  _rewardSent = false;
  Show(FullScreen::RewardedVideo);
  Post([this] { RewardedVideo().opened.Invoke(); });
  Post([this] { RewardedVideo().availabilityChanged.Invoke(false); });
  Post([this] { RewardedVideo().started.Invoke(); });
}

void AdSimulator::ShowFailed(AdEvent<AdError>& event) {
  // Capturing the reference is sound because the event belongs to this object, as does the queue.
  Post([&event] { event.Invoke(AdError{kNoAdToShowErrorCode, "No ads to show"}); });
}

void AdSimulator::Show(FullScreen format) {
  _showing = format;
  _shownAt = _now;
  // Discards a close requested before this ad went up, which could otherwise end a rewarded video
  // in the next step.
  _closeRequested = false;
  _engine.Subsystem<engine::InputSystem>().SetPointerCapture([this](int, bool down, engine::Vector2 position) {
    if (down && AdSimulatorView::CloseButton(_engine.ScreenWidth(), _engine.ScreenHeight()).Contains(position)) {
      RequestClose();
    }
  });
}

void AdSimulator::Close() {
  // Remembered because _showing is cleared before the format decides which closed event to send.
  const FullScreen closing = _showing;
  _showing = FullScreen::None;
  _engine.Subsystem<engine::InputSystem>().SetPointerCapture(nullptr);
  if (closing == FullScreen::Interstitial) {
    Post([this] { Interstitial().closed.Invoke(); });
  } else {
    Post([this] { RewardedVideo().closed.Invoke(); });
    if (Online()) Start(_rewardedVideoLoad, kRewardedVideoLoadSeconds);
  }
}

bool AdSimulator::Online() const {
  return engine::Application::GetInternetReachability() != engine::NetworkReachability::NotReachable;
}

bool AdSimulator::Finished(PendingLoad& load) {
  if (!load.pending || _now < load.due) return false;
  // Clearing the flag makes each load report its end once.
  load.pending = false;
  return true;
}

void AdSimulator::Step() {
  if (!_paused) _now += _engine.UnscaledDeltaTime();

  if (Finished(_bannerLoad)) _bannerLoaded = true;
  if (Finished(_interstitialLoad)) _interstitialReady = true;
  if (Finished(_rewardedVideoLoad)) {
    _rewardedVideoAvailable = true;
    Post([this] { RewardedVideo().availabilityChanged.Invoke(true); });
  }
  // Comes before the close handling, so when both fall in one frame rewarded is queued ahead of
  // closed. The other order would make the controller drop the reward.
  if (_showing == FullScreen::RewardedVideo && !_rewardSent && ShowingSeconds() >= kRewardedVideoSeconds) {
    _rewardSent = true;
    Post([this] { RewardedVideo().ended.Invoke(); });
    Post([this, placement = AdPlacement{_placementName, kRewardName, 1}] {
      RewardedVideo().rewarded.Invoke(placement);
    });
  }
  if (_closeRequested) {
    // A press that comes too early is forgotten, not saved up: an interstitial pressed at 2 s
    // stays open past 3 s until the button is pressed again.
    _closeRequested = false;
    if (CanClose()) Close();
  }

  // Events a handler causes wait for the next frame.
  if (_events.empty()) return;
  const std::vector<std::function<void()>> delivering = std::move(_events);
  // A moved-from vector has unspecified contents, so it is emptied before handlers queue new
  // events in it.
  _events.clear();
  for (const auto& event : delivering) event();
}
