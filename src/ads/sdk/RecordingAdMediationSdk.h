#pragma once
// A scriptable ad mediation SDK for tests. Every call is recorded in order as one line
// ("Init(key, RewardedVideo, Interstitial, Banner)", "LoadBanner(Smart, Top)",
// "ShowRewardedVideo(DefaultRewardedVideo)"); the answers of IsInterstitialReady and
// IsRewardedVideoAvailable are set by the test (false until then) and recorded too. It sends no
// event of its own: a test sends any of them through Interstitial() and RewardedVideo(), at
// the moment it chooses, which stands for the SDK's delivery in a later frame.
// While it lives it is AdMediationSdk::Current(); on destruction the simulator is again.
#include <string>
#include <vector>

#include "ads/sdk/AdMediationSdk.h"

class RecordingAdMediationSdk : public AdMediationSdk {
 public:
  RecordingAdMediationSdk();

  void SetInterstitialReady(bool ready) { _interstitialReady = ready; }
  void SetRewardedVideoAvailable(bool available) { _rewardedVideoAvailable = available; }

  const std::vector<std::string>& Calls() const { return _calls; }
  // How many calls had exactly this line.
  int CountOf(const std::string& call) const;
  void ClearCalls() { _calls.clear(); }

  void Init(std::string_view appKey, std::span<const AdUnit> adUnits) override;
  void ValidateIntegration() override;
  void ShouldTrackNetworkState(bool track) override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::string_view placementName) override;
  void OnApplicationPause(bool paused) override;

 private:
  std::vector<std::string> _calls;
  bool _interstitialReady = false;
  bool _rewardedVideoAvailable = false;
};
