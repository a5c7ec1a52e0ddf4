/*
 * Decides from the mode, the network state and what the SDK has ready whether a request for an ad
 * goes to a format controller, to the dialog or nowhere. Playback is tracked by one flag: the
 * interstitial and rewarded-video controllers raise and lower it through the singleton, and the
 * interstitial routine polls it. Configure must run before the component is enabled, because
 * OnEnable already uses the setup.
 */
#include "ads/AdvertisingManager.h"

#include <array>

#include "ads/BannerController.h"
#include "ads/InterstitialController.h"
#include "ads/RewardVideoController.h"
#include "ads/sdk/AdMediationSdk.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"

namespace {

constexpr std::array kAdUnits = {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner};

}  // namespace

void AdvertisingManager::OnEnable() { _setup.interstitialController->Initialize(); }

void AdvertisingManager::Start() {
  AdMediationSdk& sdk = AdMediationSdk::Current();
  sdk.Init(_setup.androidAppKey, kAdUnits);
  sdk.ValidateIntegration();
  sdk.ShouldTrackNetworkState(true);
  _setup.rewardVideoController->Initialize();
  if (RequestsBanner(_setup.drawBannerHeightRatio, engine::Screen::Width(), engine::Screen::Height())) {
    _setup.bannerController->Initialize();
  }
  _setup.interstitialController->Initialize();
}

bool AdvertisingManager::RequestsBanner(float drawBannerHeightRatio, int screenWidth, int screenHeight) {
  if (screenWidth <= 0) return false;  // no screen yet: nothing to put a banner on
  // The rule compares with the whole-number quotient.
  const auto quotient = static_cast<float>(screenHeight / screenWidth);  // NOLINT(bugprone-integer-division)
  // With a ratio of 1.5, 1080 x 1920 gives quotient 1 and no banner, though the exact quotient is
  // about 1.78. A landscape 1920 x 1080 gives 0.
  return drawBannerHeightRatio <= quotient;
}

void AdvertisingManager::OnApplicationPause(bool paused) { AdMediationSdk::Current().OnApplicationPause(paused); }

void AdvertisingManager::SetInActiveAd() {
  _mode = AdvertisingMode::InActive;
  // With the simulator this also covers a banner still loading: the hidden flag stays set when the
  // load finishes.
  HideBanner();
}

void AdvertisingManager::SetActiveAd() {
  _mode = AdvertisingMode::Active;
  ShowBanner();
}

void AdvertisingManager::ShowBanner() { _setup.bannerController->Show(); }
void AdvertisingManager::HideBanner() { _setup.bannerController->Hide(); }

void AdvertisingManager::ShowRewardVideo(const std::string& placementName, std::function<void()> rewardAction) {
  // Tested before the network, so an inactive mode grants the reward offline too. The offline and
  // not-ready paths below drop the action without calling it.
  if (_mode == AdvertisingMode::InActive) {
    rewardAction();
    return;
  }
  if (IsOffline()) {
    ShowDialog(kRewardVideoNoNetworkMessage);
    return;
  }
  if (AdMediationSdk::Current().IsRewardedVideoAvailable()) {
    _setup.rewardVideoController->Show(placementName, std::move(rewardAction));
    return;
  }
  ShowDialog(kPreparingAdMessage);
}

void AdvertisingManager::LoadInterstitial() { AdMediationSdk::Current().LoadInterstitial(); }

engine::Routine AdvertisingManager::ShowInterstitialRoutine() {
  if (_mode == AdvertisingMode::InActive) co_return;
  if (IsOffline()) {
    ShowDialog(kInterstitialNoNetworkMessage);
    co_return;
  }
  // An interstitial that is not ready ends the routine without a dialog.
  if (!AdMediationSdk::Current().IsInterstitialReady()) co_return;
  // Show raises the playing flag before it returns, so the wait below starts with it set.
  _setup.interstitialController->Show();
  // The routine runs on its caller's component and may outlive this one.
  const engine::WeakRef<AdvertisingManager> self(this);
  co_await engine::WaitUntil([self] {
    const AdvertisingManager* manager = self.Get();
    return manager == nullptr || !manager->_isPlayingVideo;
  });
}

void AdvertisingManager::ShowDialog(const char* message) {
  _setup.errorText->SetText(message);
  _setup.dialog->SetActive(true);
}

bool AdvertisingManager::IsOffline() {
  return engine::Application::GetInternetReachability() == engine::NetworkReachability::NotReachable;
}
