#pragma once
// The ad mediation SDK of desktop and headless runs, working like a real SDK's test mode on
// the engine's frame time (the unscaled frame deltas, standing still while the application is
// paused; on the headless platform that is the virtual 1/60 s clock):
//   - a banner loads kBannerLoadSeconds after LoadBanner and then shows at the top until
//     hidden; DisplayBanner and HideBanner switch it;
//   - an interstitial is ready kInterstitialLoadSeconds after LoadInterstitial; shown, it
//     covers the screen and can be closed once it has been up kInterstitialCloseDelaySeconds
//     (closed); it is used up by the show;
//   - a rewarded video becomes available kRewardedVideoLoadSeconds after Init and again that
//     long after each show; shown, it counts kRewardedVideoSeconds down, then sends ended and
//     rewarded, and closed when it is closed; closed before the end it sends closed only;
//   - with no internet reachability (Application::GetInternetReachability) loads fail: the
//     interstitial with a load-failed event, the banner and the rewarded video stay away;
//   - showing what is not ready sends show failed.
// Events are queued and delivered in the Timers phase of the frame after the call (or of the
// frame in which a timing ran out); events caused by a handler come one frame later.
// While a full-screen ad is up it owns the pointer (InputSystem::SetPointerCapture): the game
// gets no input, and a press on the close button closes the ad once it may be closed.
// One per engine (engine.Subsystem<AdSimulator>()); AdSimulatorView draws it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/AdMediationSdk.h"
#include "ads/sdk/AdSimulatorView.h"

namespace engine {
class Engine;
}

class AdSimulator : public AdMediationSdk {
 public:
  static constexpr float kBannerLoadSeconds = 1.0f;
  static constexpr float kInterstitialLoadSeconds = 1.0f;
  static constexpr float kRewardedVideoLoadSeconds = 1.0f;
  static constexpr float kInterstitialCloseDelaySeconds = 3.0f;
  static constexpr float kRewardedVideoSeconds = 5.0f;
  static constexpr int kNoInternetErrorCode = 520;
  static constexpr int kNoAdToShowErrorCode = 509;
  static constexpr const char* kRewardName = "Reward";

  enum class FullScreen { None, Interstitial, RewardedVideo };

  explicit AdSimulator(engine::Engine& engine);
  ~AdSimulator() override;
  AdSimulator(const AdSimulator&) = delete;
  AdSimulator& operator=(const AdSimulator&) = delete;

  bool IsBannerShown() const { return _bannerLoaded && !_bannerHidden; }
  FullScreen Showing() const { return _showing; }
  // Seconds the full-screen ad has been up.
  float ShowingSeconds() const { return _now - _shownAt; }
  // Whether a close would end the full-screen ad now (a rewarded video can always be closed,
  // at the cost of its reward).
  bool CanClose() const;
  // Seconds left on the rewarded video's countdown or before the interstitial can be closed.
  float SecondsLeft() const;
  // The close button was pressed; acted on in the next Timers phase.
  void RequestClose() { _closeRequested = true; }

  void Init(std::string_view appKey, std::span<const AdUnit> adUnits) override;
  void ValidateIntegration() override;
  void ShouldTrackNetworkState(bool track) override { (void)track; }  // reachability is read at each load
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override { _bannerHidden = false; }
  void HideBanner() override { _bannerHidden = true; }
  void LoadInterstitial() override;
  bool IsInterstitialReady() override { return _interstitialReady; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() override { return _rewardedVideoAvailable; }
  void ShowRewardedVideo(std::string_view placementName) override;
  void OnApplicationPause(bool paused) override { _paused = paused; }

 private:
  // A load under way: due once the simulated time reaches `due`.
  struct PendingLoad {
    bool pending = false;
    float due = 0.0f;
  };

  void Step();
  bool Online() const;
  void Start(PendingLoad& load, float seconds) { load = {true, _now + seconds}; }
  bool Finished(PendingLoad& load);
  void Show(FullScreen format);
  void Close();
  void Post(std::function<void()> event) { _events.push_back(std::move(event)); }
  void ShowFailed(AdEvent<AdError>& event);

  engine::Engine& _engine;
  std::unique_ptr<AdSimulatorView> _view;
  std::uint32_t _step = 0;
  float _now = 0.0f;  //!< simulated seconds
  bool _paused = false;
  bool _initialized = false;

  PendingLoad _bannerLoad;
  bool _bannerLoaded = false;
  bool _bannerHidden = false;

  PendingLoad _interstitialLoad;
  bool _interstitialReady = false;

  PendingLoad _rewardedVideoLoad;
  bool _rewardedVideoAvailable = false;

  FullScreen _showing = FullScreen::None;
  float _shownAt = 0.0f;
  std::string _placementName;
  bool _rewardSent = false;
  bool _closeRequested = false;

  std::vector<std::function<void()>> _events;
};
