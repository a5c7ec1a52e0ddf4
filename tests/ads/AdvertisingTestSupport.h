#pragma once
// The advertising layer on a headless engine, with the recording SDK current: the manager,
// its three controllers and a dialog object with its message text, wired as the boot scene
// wires them (the dialog starts hidden).
#include <string>

#include "ads/AdvertisingManager.h"
#include "ads/BannerController.h"
#include "ads/InterstitialController.h"
#include "ads/RewardVideoController.h"
#include "ads/sdk/RecordingAdMediationSdk.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace advertising_testing {

inline constexpr const char* kAppKey = "test-app-key";

struct AdvertisingWorld {
  explicit AdvertisingWorld(float drawBannerHeightRatio = 1.0f, int width = 1080, int height = 1920) {
    platform.SetScreenSize(width, height);
    dialog = engine::CreateUiObject("Dialog", nullptr);
    errorText = &engine::CreateUiObject("ErrorText", dialog->GetTransform())->AddComponent<engine::Text>();
    dialog->SetActive(false);

    root = engine::GameObject::Create("Advertising");
    root->SetActive(false);  // wired before anything wakes, as the scene content does
    AdvertisingManager::Setup setup;
    setup.androidAppKey = kAppKey;
    setup.dialog = dialog;
    setup.errorText = errorText;
    setup.rewardVideoController = &root->AddComponent<RewardVideoController>();
    setup.interstitialController = &root->AddComponent<InterstitialController>();
    setup.bannerController = &root->AddComponent<BannerController>();
    setup.drawBannerHeightRatio = drawBannerHeightRatio;
    manager = &root->AddComponent<AdvertisingManager>();
    manager->Configure(setup);
    root->SetActive(true);
  }

  void Frames(int count = 1) { platform.RunFrames(count); }
  void GoOffline() { platform.Services().SetInternetReachability(engine::NetworkReachability::NotReachable); }
  bool DialogShown() const { return dialog->ActiveSelf(); }
  const std::string& DialogText() const { return errorText->GetText(); }

  RecordingAdMediationSdk sdk;  // before the engine, so the controllers can unregister from it
  engine::HeadlessPlatform platform;
  engine::GameObject* dialog = nullptr;
  engine::Text* errorText = nullptr;
  engine::GameObject* root = nullptr;
  AdvertisingManager* manager = nullptr;
};

}  // namespace advertising_testing
