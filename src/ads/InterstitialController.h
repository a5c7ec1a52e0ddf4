#pragma once
// The interstitial format: shows one and marks the advertising manager as playing until the
// SDK reports the ad closed, or a load or show failure. Its handlers are registered once
// (Initialize may be called again) and removed when it is destroyed.
#include "engine/core/Component.h"

class AdMediationSdk;

class InterstitialController : public engine::Component {
 public:
  void Initialize();
  void Show();

  void OnDestroy() override;

 private:
  static void EndPlaying();

  AdMediationSdk* _sdk = nullptr;  //!< where the handlers are registered
};
