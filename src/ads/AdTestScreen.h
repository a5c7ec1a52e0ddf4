#pragma once
// A development screen that exercises the advertising layer by hand: display the banner, show
// a rewarded video, show an interstitial, load an interstitial. Each press that does something
// is confirmed by a Japanese line in the log (after the action). The reward and interstitial
// buttons first ask the ad SDK directly whether an ad is there, and do nothing at all when it
// is not, so even with advertising switched off (InActive) the reward button grants the test
// reward only when a video is available. The test reward only logs a line.
// Besides the log, the screen shows what it logged, what the SDK has ready and the last SDK
// event received. The buttons and the SDK handlers live as long as the screen; an interstitial
// routine started from it stops with it.
#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AdMediationSdk;

class AdTestScreen : public engine::Component {
 public:
  static constexpr const char* kBannerLog = "バナーが押されました";
  static constexpr const char* kRewardLog = "リワードが押されました";
  static constexpr const char* kInterstitialLog = "インターステイシャルが押されました";
  static constexpr const char* kLoadInterstitialLog = "ロードインターステイシャルが押されました";
  static constexpr const char* kGetCoinLog = "コイン100枚Get！！！";
  static constexpr int kShownLogLines = 6;

  struct Setup {
    engine::Button* bannerButton = nullptr;
    engine::Button* rewardButton = nullptr;
    engine::Button* interstitialButton = nullptr;
    engine::Button* loadInterstitialButton = nullptr;
    engine::Text* statusText = nullptr;     //!< what the SDK has ready; optional
    engine::Text* lastEventText = nullptr;  //!< the last SDK event received; optional
    engine::Text* logText = nullptr;        //!< the last lines this screen logged; optional
  };
  void Configure(const Setup& setup) { _setup = setup; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The reward action handed to the rewarded video.
  static void GetCoin();
  static void Write(const char* line);

  void OnBanner();
  void OnReward();
  void OnInterstitial();
  void OnLoadInterstitial();
  void ListenToSdk();
  void ShowEvent(const std::string& event);

  Setup _setup;
  AdMediationSdk* _sdk = nullptr;  //!< where the event handlers are registered
  std::deque<std::string> _shownLines;
};
