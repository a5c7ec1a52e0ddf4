/*
 * Holds one reward action between Show and the SDK's answer, and keeps the manager's playing flag
 * in step. The rewarded event runs the action, while closed and show failed discard it, so
 * whichever arrives first decides. Initialize must precede Show for these events to be heard.
 */
#include "ads/RewardVideoController.h"

#include "ads/AdvertisingManager.h"
#include "ads/sdk/AdMediationSdk.h"

namespace {

void SetPlaying(bool playing) {
  if (AdvertisingManager* manager = AdvertisingManager::Instance()) manager->SetIsPlayingVideo(playing);
}

}  // namespace

void RewardVideoController::Initialize() {
  _sdk = &AdMediationSdk::Current();
  RewardedVideoEvents& events = _sdk->RewardedVideo();
  events.opened.Add(this, [] {});
  events.clicked.Add(this, [](const AdPlacement&) {});
  events.closed.Add(this, [this] { DropReward(); });
  events.availabilityChanged.Add(this, [](bool) {});
  events.started.Add(this, [] {});
  events.ended.Add(this, [] {});
  events.rewarded.Add(this, [this](const AdPlacement&) { OnRewarded(); });
  events.showFailed.Add(this, [this](const AdError&) { DropReward(); });
}

void RewardVideoController::Show(const std::string& placementName, std::function<void()> rewardAction) {
  // Stored before the SDK is called, so the action is in place when an event arrives.
  _rewardAction = std::move(rewardAction);
  SetPlaying(true);
  AdMediationSdk::Current().ShowRewardedVideo(placementName);
}

void RewardVideoController::OnDestroy() {
  if (AdMediationSdk::IsLive(_sdk)) _sdk->RewardedVideo().Remove(this);
}

void RewardVideoController::OnRewarded() {
  // Empty when closed came first: the reward is then lost, and DropReward has already lowered the
  // flag.
  if (!_rewardAction) return;
  // A copy runs: the action may replace the stored one without destroying itself.
  const std::function<void()> action = _rewardAction;
  action();
  // Cleared so that a repeated rewarded event grants nothing more.
  _rewardAction = nullptr;
  SetPlaying(false);
}

void RewardVideoController::DropReward() {
  _rewardAction = nullptr;
  SetPlaying(false);
}
