/*
 * Ties the manager's playing flag to an interstitial: Show raises it, and the closed and failure
 * events lower it. Initialize must come before Show, or no handler would lower the flag again.
 */
#include "ads/InterstitialController.h"

#include "ads/AdvertisingManager.h"
#include "ads/sdk/AdMediationSdk.h"

void InterstitialController::Initialize() {
  _sdk = &AdMediationSdk::Current();
  InterstitialEvents& events = _sdk->Interstitial();
  events.opened.Add(this, [] {});
  events.clicked.Add(this, [] {});
  events.closed.Add(this, [] { EndPlaying(); });
  events.showSucceeded.Add(this, [] {});
  events.loadFailed.Add(this, [](const AdError&) { EndPlaying(); });
  events.showFailed.Add(this, [](const AdError&) { EndPlaying(); });
}

void InterstitialController::Show() {
  if (AdvertisingManager* manager = AdvertisingManager::Instance()) manager->SetIsPlayingVideo(true);
  AdMediationSdk::Current().ShowInterstitial();
}

void InterstitialController::OnDestroy() {
  // Uses the SDK remembered at registration, since the current one may have changed, and touches
  // it only if it still exists.
  if (AdMediationSdk::IsLive(_sdk)) _sdk->Interstitial().Remove(this);
}

void InterstitialController::EndPlaying() {
  if (AdvertisingManager* manager = AdvertisingManager::Instance()) manager->SetIsPlayingVideo(false);
}
