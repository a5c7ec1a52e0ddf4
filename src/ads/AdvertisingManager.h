#pragma once
// The game's layer over the ad mediation SDK, long-lived in the boot scene's root.
//  - First frame: initialises the SDK (app key; ad units rewarded video, interstitial,
//    banner), validates the integration, tracks the network state, registers the rewarded
//    video's handlers, requests the banner only if drawBannerHeightRatio <= the whole-number
//    quotient screen height / screen width (1080 x 1920 gives 1, 1080 x 2400 gives 2), then
//    registers the interstitial's handlers. Those are also registered on every enable; a
//    handler already registered is not added again.
//  - Mode starts Active in every run. InActive hides the banner, skips interstitials and runs
//    a rewarded video's reward at once without an ad.
//  - A full-screen ad that cannot play shows the no-advertising dialog with one of the three
//    messages below; nothing is retried or logged.
//  - IsPlayingVideo is true from the request to show a full-screen ad until the SDK reports
//    it closed or failed (or, for a rewarded video with an action stored, rewarded).
//  - Every application pause and resume is passed to the SDK.
#include <functional>
#include <string>

#include "common/AdvertisingMode.h"
#include "common/SingletonComponent.h"
#include "engine/async/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class BannerController;
class InterstitialController;
class RewardVideoController;

class AdvertisingManager : public SingletonComponent<AdvertisingManager> {
 public:
  static inline const std::string _RewardPlacementName = "DefaultRewardedVideo";

  static constexpr const char* kRewardVideoNoNetworkMessage =
      "No data received. Please check the network status and try again in a place with a good signal.";
  static constexpr const char* kInterstitialNoNetworkMessage =
      "No data received.\nPlease check the network status and\ntry again in a place with a good signal.";
  static constexpr const char* kPreparingAdMessage = "Now preparing ad.";

  struct Setup {
    std::string androidAppKey;
    engine::GameObject* dialog = nullptr;  //!< the no-advertising dialog, shown by activating it
    engine::Text* errorText = nullptr;     //!< its message
    RewardVideoController* rewardVideoController = nullptr;
    InterstitialController* interstitialController = nullptr;
    BannerController* bannerController = nullptr;
    float drawBannerHeightRatio = 0.0f;  //!< least height / width quotient that gets a banner
  };
  void Configure(const Setup& setup) { _setup = setup; }

  AdvertisingMode Mode() const { return _mode; }
  bool IsPlayingVideo() const { return _isPlayingVideo; }
  void SetIsPlayingVideo(bool playing) { _isPlayingVideo = playing; }
  BannerController* GetBannerController() const { return _setup.bannerController; }

  void SetInActiveAd();
  void SetActiveAd();
  void ShowBanner();
  void HideBanner();
  // rewardAction must not be null.
  void ShowRewardVideo(const std::string& placementName, std::function<void()> rewardAction);
  void LoadInterstitial();
  // The caller starts it; it ends at once unless an interstitial is shown, then once the
  // SDK has reported its end (checked once per frame).
  engine::Routine ShowInterstitialRoutine();

  // Whether a screen of this size gets a banner at start.
  static bool RequestsBanner(float drawBannerHeightRatio, int screenWidth, int screenHeight);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ShowDialog(const char* message);
  static bool IsOffline();

  Setup _setup;
  AdvertisingMode _mode = AdvertisingMode::Active;
  bool _isPlayingVideo = false;
};
