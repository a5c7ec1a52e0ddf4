/*
 * Runs a screen for trying out ads by hand: buttons ask the advertising manager for ads, and text
 * fields show the outcome. Start connects the buttons and subscribes to the SDK's interstitial and
 * rewarded video events, while Update polls the current state. Presses go through Write to the log
 * and a short on-screen list; SDK events instead replace a single line. OnDestroy has to undo the
 * SDK subscriptions, because their callbacks hold a raw pointer to the screen.
 */
#include "ads/AdTestScreen.h"

#include <utility>

#include "ads/AdvertisingManager.h"
#include "ads/BannerController.h"
#include "ads/sdk/AdMediationSdk.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIUtility.h"

void AdTestScreen::Start() {
  const std::array<std::pair<engine::Button*, void (AdTestScreen::*)()>, 4> buttons = {{
      {_setup.bannerButton, &AdTestScreen::OnBanner},
      {_setup.rewardButton, &AdTestScreen::OnReward},
      {_setup.interstitialButton, &AdTestScreen::OnInterstitial},
      {_setup.loadInterstitialButton, &AdTestScreen::OnLoadInterstitial},
  }};
  for (const auto& [button, onClick] : buttons) {
    // Every button must be set, as it is dereferenced here without a check. The handler copies the
    // member pointer because the array is gone once Start returns.
    UIUtility::TouchButton(*button, UIUtility::kButtonExpansionRate, "")
        .OnClick()
        .Subscribe([this, onClick = onClick] { (this->*onClick)(); })
        .AddTo(*this);
  }
  ListenToSdk();
}

void AdTestScreen::Update() {
  if (_setup.statusText == nullptr) return;
  AdMediationSdk& sdk = AdMediationSdk::Current();
  const AdvertisingManager* manager = AdvertisingManager::Instance();
  std::string status = "Rewarded video: ";
  status += sdk.IsRewardedVideoAvailable() ? "available" : "not available";
  status += "\nInterstitial: ";
  status += sdk.IsInterstitialReady() ? "ready" : "not ready";
  status += "\nAdvertising: ";
  status += manager != nullptr && manager->Mode() == AdvertisingMode::InActive ? "off (InActive)" : "on (Active)";
  // The string is rebuilt on each update, but the text object is changed only when the content
  // differs.
  if (status != _setup.statusText->GetText()) _setup.statusText->SetText(std::move(status));
}

void AdTestScreen::OnBanner() {
  if (AdvertisingManager* manager = AdvertisingManager::Instance()) manager->GetBannerController()->Show();
  Write(kBannerLog);
}

void AdTestScreen::OnReward() {
  // Without a video ready the press does nothing and leaves no log line.
  if (!AdMediationSdk::Current().IsRewardedVideoAvailable()) return;
  if (AdvertisingManager* manager = AdvertisingManager::Instance()) {
    // GetCoin is passed as a plain function with no screen pointer, so the reward callback stays
    // valid after this screen is destroyed.
    manager->ShowRewardVideo(AdvertisingManager::_RewardPlacementName, &AdTestScreen::GetCoin);
  }
  Write(kRewardLog);
}

void AdTestScreen::OnInterstitial() {
  if (!AdMediationSdk::Current().IsInterstitialReady()) return;
  if (AdvertisingManager* manager = AdvertisingManager::Instance()) {
    // The show runs as a routine started on this screen, so the log line below is written without
    // waiting for the ad to close.
    engine::StartRoutine(*this, manager->ShowInterstitialRoutine());
  }
  Write(kInterstitialLog);
}

void AdTestScreen::OnLoadInterstitial() {
  if (AdvertisingManager* manager = AdvertisingManager::Instance()) manager->LoadInterstitial();
  Write(kLoadInterstitialLog);
}

void AdTestScreen::GetCoin() { Write(kGetCoinLog); }

void AdTestScreen::Write(const char* line) {
  engine::Log::Debug(line);
  // A reward can arrive after the screen that asked for it is gone: the log has it anyway.
  AdTestScreen* screen = engine::FindFirstObjectOfType<AdTestScreen>();
  if (screen == nullptr || screen->_setup.logText == nullptr) return;
  screen->_shownLines.emplace_back(line);
  // Each call adds one line, so dropping one from the front is enough to keep the newest
  // kShownLogLines.
  if (screen->_shownLines.size() > static_cast<std::size_t>(kShownLogLines)) screen->_shownLines.pop_front();
  std::string text;
  // The line break goes before each line except the first, so the text does not end in an empty
  // line.
  for (const std::string& shown : screen->_shownLines) text += (text.empty() ? "" : "\n") + shown;
  screen->_setup.logText->SetText(std::move(text));
}

void AdTestScreen::ListenToSdk() {
  // Remembered so that OnDestroy detaches from the same SDK object, whatever Current() returns by
  // then.
  _sdk = &AdMediationSdk::Current();
  InterstitialEvents& interstitial = _sdk->Interstitial();
  // The screen's pointer is also the key under which OnDestroy removes all its handlers at once.
  interstitial.opened.Add(this, [this] { ShowEvent("interstitial opened"); });
  interstitial.clicked.Add(this, [this] { ShowEvent("interstitial clicked"); });
  interstitial.closed.Add(this, [this] { ShowEvent("interstitial closed"); });
  interstitial.showSucceeded.Add(this, [this] { ShowEvent("interstitial show succeeded"); });
  interstitial.loadFailed.Add(this,
                              [this](const AdError& e) { ShowEvent("interstitial load failed: " + e.description); });
  interstitial.showFailed.Add(this,
                              [this](const AdError& e) { ShowEvent("interstitial show failed: " + e.description); });
  RewardedVideoEvents& video = _sdk->RewardedVideo();
  video.opened.Add(this, [this] { ShowEvent("rewarded video opened"); });
  video.clicked.Add(this, [this](const AdPlacement&) { ShowEvent("rewarded video clicked"); });
  video.closed.Add(this, [this] { ShowEvent("rewarded video closed"); });
  video.availabilityChanged.Add(this, [this](bool available) {
    ShowEvent(available ? "rewarded video available" : "rewarded video not available");
  });
  video.started.Add(this, [this] { ShowEvent("rewarded video started"); });
  video.ended.Add(this, [this] { ShowEvent("rewarded video ended"); });
  video.rewarded.Add(this, [this](const AdPlacement& p) { ShowEvent("rewarded: " + p.placementName); });
  video.showFailed.Add(this, [this](const AdError& e) { ShowEvent("rewarded video show failed: " + e.description); });
}

void AdTestScreen::ShowEvent(const std::string& event) {
  if (_setup.lastEventText != nullptr) _setup.lastEventText->SetText("Last SDK event: " + event);
}

void AdTestScreen::OnDestroy() {
  // The SDK may be gone before the screen, so the stored pointer is checked before it is
  // dereferenced.
  if (!AdMediationSdk::IsLive(_sdk)) return;
  _sdk->Interstitial().Remove(this);
  _sdk->RewardedVideo().Remove(this);
}
