#pragma once
// The ad mediation SDK as the game sees it: start-up, a banner at the top, interstitials and
// rewarded videos, and their events. The game only calls it; what an ad network does behind it
// is the SDK's business.
//
// Implementations, chosen at start-up through SetCurrent:
//   - AdSimulator: the default, one per engine. Works like a real SDK's test mode and draws
//     labelled test ads over the game (the window and the headless run alike).
//   - RecordingAdMediationSdk: a scriptable fake for tests.
//   - On Android the real SDK would be bound through the Java interop of the vibrator
//     (JavaEnvironment): each call here becomes a static call on the SDK's Java class, and its
//     Java listener, which the SDK calls on the UI thread, posts every event back to the main
//     thread (TaskScheduler::Post) before invoking the events below. Not built here.
//
// Event delivery: every event reaches its handlers on the main thread, in a frame's Timers
// phase, never from inside the call that caused it (a ShowInterstitial returns before
// "opened" arrives). Handlers may call the SDK again.
#include <span>
#include <string>
#include <string_view>

#include "ads/sdk/AdEvent.h"

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerSize { Smart };  //!< the SDK's adaptive banner: full width, its own height
enum class BannerPosition { Top, Bottom };

struct AdError {
  int code = 0;
  std::string description;
};

struct AdPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

struct InterstitialEvents {
  AdEvent<> opened;
  AdEvent<> clicked;
  AdEvent<> closed;
  AdEvent<> showSucceeded;
  AdEvent<AdError> loadFailed;
  AdEvent<AdError> showFailed;

  // Removes the owner's handler from every event.
  void Remove(const void* owner) {
    for (auto* event : {&opened, &clicked, &closed, &showSucceeded}) event->Remove(owner);
    loadFailed.Remove(owner);
    showFailed.Remove(owner);
  }
};

struct RewardedVideoEvents {
  AdEvent<> opened;
  AdEvent<AdPlacement> clicked;
  AdEvent<> closed;
  AdEvent<bool> availabilityChanged;
  AdEvent<> started;
  AdEvent<> ended;
  AdEvent<AdPlacement> rewarded;
  AdEvent<AdError> showFailed;

  // Removes the owner's handler from every event.
  void Remove(const void* owner) {
    for (auto* event : {&opened, &closed, &started, &ended}) event->Remove(owner);
    clicked.Remove(owner);
    availabilityChanged.Remove(owner);
    rewarded.Remove(owner);
    showFailed.Remove(owner);
  }
};

class AdMediationSdk {
 public:
  AdMediationSdk();
  virtual ~AdMediationSdk();
  AdMediationSdk(const AdMediationSdk&) = delete;
  AdMediationSdk& operator=(const AdMediationSdk&) = delete;

  // Once at start; the ad units in the order given.
  virtual void Init(std::string_view appKey, std::span<const AdUnit> adUnits) = 0;
  // A diagnostic of the SDK's set-up; it answers nothing.
  virtual void ValidateIntegration() = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  // The banner shows by itself once it has loaded.
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  // An interstitial becomes ready later (or "load failed" arrives).
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  // Then closed, or show failed.
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  // Then rewarded and closed (in either order), or show failed.
  virtual void ShowRewardedVideo(std::string_view placementName) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  InterstitialEvents& Interstitial() { return _interstitial; }
  RewardedVideoEvents& RewardedVideo() { return _rewardedVideo; }

  // The SDK the game talks to: the one set last, else the running engine's AdSimulator.
  static AdMediationSdk& Current();
  // Not owned; nullptr goes back to the simulator.
  static void SetCurrent(AdMediationSdk* sdk);
  // Whether sdk still exists, for handlers that outlive the SDK they were registered with.
  static bool IsLive(const AdMediationSdk* sdk);

 private:
  InterstitialEvents _interstitial;
  RewardedVideoEvents _rewardedVideo;
};
