#pragma once
// The rewarded-video format: shows a video and grants its reward action only if the SDK
// reports the reward while the action is still stored, that is before the closed (or show
// failed) event, which drops it. Either ends the manager's IsPlayingVideo. A second Show
// before the first ends replaces the stored action. Handlers are registered once and removed
// when it is destroyed.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class AdMediationSdk;

class RewardVideoController : public engine::Component {
 public:
  void Initialize();
  void Show(const std::string& placementName, std::function<void()> rewardAction);

  void OnDestroy() override;

 private:
  void OnRewarded();
  void DropReward();

  std::function<void()> _rewardAction;
  AdMediationSdk* _sdk = nullptr;  //!< where the handlers are registered
};
