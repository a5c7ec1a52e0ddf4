/*
 * Turns each SDK call into a line of text in _calls, so a test can compare both the calls and
 * their order. Nothing is loaded or shown: the two readiness queries return flags the test has
 * set, and the other calls only record. The constructor makes this object the current SDK.
 */
#include "ads/sdk/RecordingAdMediationSdk.h"

#include <algorithm>

namespace {

// These words become part of the recorded lines, so changing one breaks tests that compare them. A
// value outside the three units gives "?".
const char* Name(AdUnit unit) {
  switch (unit) {
    case AdUnit::RewardedVideo:
      return "RewardedVideo";
    case AdUnit::Interstitial:
      return "Interstitial";
    case AdUnit::Banner:
      return "Banner";
  }
  return "?";
}

const char* Name(BannerPosition position) { return position == BannerPosition::Top ? "Top" : "Bottom"; }
const char* Name(bool value) { return value ? "true" : "false"; }

}  // namespace

RecordingAdMediationSdk::RecordingAdMediationSdk() { AdMediationSdk::SetCurrent(this); }

// Compares whole lines: after "Init(key, Banner)" a count of "Init" or "Init(key)" is 0.
int RecordingAdMediationSdk::CountOf(const std::string& call) const {
  return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

void RecordingAdMediationSdk::Init(std::string_view appKey, std::span<const AdUnit> adUnits) {
  // The units follow the key in the order given; with none the line is "Init(key)".
  std::string line = "Init(" + std::string(appKey);
  for (AdUnit unit : adUnits) line += std::string(", ") + Name(unit);
  _calls.push_back(line + ")");
}

void RecordingAdMediationSdk::ValidateIntegration() { _calls.emplace_back("ValidateIntegration()"); }

void RecordingAdMediationSdk::ShouldTrackNetworkState(bool track) {
  _calls.push_back(std::string("ShouldTrackNetworkState(") + Name(track) + ")");
}

void RecordingAdMediationSdk::LoadBanner(BannerSize size, BannerPosition position) {
  (void)size;  // one size exists
  // "Smart" is fixed text and does not depend on the argument.
  _calls.push_back(std::string("LoadBanner(Smart, ") + Name(position) + ")");
}

void RecordingAdMediationSdk::DisplayBanner() { _calls.emplace_back("DisplayBanner()"); }
void RecordingAdMediationSdk::HideBanner() { _calls.emplace_back("HideBanner()"); }
void RecordingAdMediationSdk::LoadInterstitial() { _calls.emplace_back("LoadInterstitial()"); }

bool RecordingAdMediationSdk::IsInterstitialReady() {
  // Recorded before answering, so repeated polling shows up as repeated lines.
  _calls.emplace_back("IsInterstitialReady()");
  return _interstitialReady;
}

void RecordingAdMediationSdk::ShowInterstitial() { _calls.emplace_back("ShowInterstitial()"); }

bool RecordingAdMediationSdk::IsRewardedVideoAvailable() {
  _calls.emplace_back("IsRewardedVideoAvailable()");
  return _rewardedVideoAvailable;
}

void RecordingAdMediationSdk::ShowRewardedVideo(std::string_view placementName) {
  _calls.push_back("ShowRewardedVideo(" + std::string(placementName) + ")");
}

void RecordingAdMediationSdk::OnApplicationPause(bool paused) {
  _calls.push_back(std::string("OnApplicationPause(") + Name(paused) + ")");
}
