/*
 * Builds the first scene around a single root object that carries the long-lived services. Audio,
 * vibration, scene transitions and advertising are all parented to that root, which is then handed
 * to BootManager as the object to keep across scene changes. The camera and BootManager stand
 * outside it, so a new service that must outlive the boot scene belongs under the root.
 */
#include "content/BootScene.h"

#include "ads/AdvertisingManager.h"
#include "ads/AnalyticsManager.h"
#include "ads/BannerController.h"
#include "ads/InterstitialController.h"
#include "ads/RewardVideoController.h"
#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "content/NonAdvertisingDialogContent.h"
#include "content/UiParts.h"
#include "data/AdSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/BootManager.h"
#include "scenes/SceneTransitionManager.h"
#include "ui/NonAdvertisingDialog.h"

using namespace engine;

namespace {

// The loading scene draws over this colour.
constexpr Color kBackground = Color::Hex(0x0B1024);

// Only the music source is created here. For effects the manager receives a count and an empty
// child object to hold the sources.
void BuildAudioManager(Transform* parent) {
  GameObject* audioObject = GameObject::Create("AudioManager", parent);
  auto& bgm = audioObject->AddComponent<AudioSource>();
  bgm.SetPlayOnAwake(false);
  GameObject* seSources = GameObject::Create("SeAudioSources", audioObject->GetTransform());
  AudioManager::Setup setup;
  setup.bgmAudioSource = &bgm;
  setup.seAudioSourceCount = kSeAudioSourceCount;
  setup.seAudioSourceObject = seSources;
  audioObject->AddComponent<AudioManager>().Configure(setup);
}

// The dialog is built first because the manager's setup needs its game object and message text.
// Its canvas hangs under the same parent, so it lives as long as the manager that uses it.
void BuildAdvertising(Transform* parent, const AdSettings& adSettings) {
  GameObject* canvasObject = CreateUiObject("AdvertisingCanvas", parent);
  canvasObject->AddComponent<Canvas>().SetSortingOrder(kAdvertisingCanvasSortingOrder);
  const NonAdvertisingDialogContent dialog = BuildNonAdvertisingDialog(canvasObject->GetTransform());

  GameObject* managerObject = GameObject::Create("AdvertisingManager", parent);
  // Wired before it wakes: the manager registers its interstitial handlers when enabled.
  managerObject->SetActive(false);
  // The controllers are created under the inactive manager, so they too stay inactive until it is
  // switched on at the end.
  Transform* m = managerObject->GetTransform();
  AdvertisingManager::Setup setup;
  setup.androidAppKey = adSettings.androidAppKey;
  setup.dialog = dialog.dialog->GetGameObject();
  setup.errorText = dialog.messageText;
  setup.rewardVideoController = &GameObject::Create("RewardVideoController", m)->AddComponent<RewardVideoController>();
  setup.interstitialController =
      &GameObject::Create("InterstitialController", m)->AddComponent<InterstitialController>();
  setup.bannerController = &GameObject::Create("BannerController", m)->AddComponent<BannerController>();
  setup.drawBannerHeightRatio = adSettings.drawBannerHeightRatio;
  managerObject->AddComponent<AdvertisingManager>().Configure(setup);
  // Has to follow Configure, so that the handlers are registered with the controllers already set.
  managerObject->SetActive(true);

  GameObject::Create("AnalyticsManager", parent)->AddComponent<AnalyticsManager>();
}

}  // namespace

void BuildBootScene(const AdSettings& adSettings) {
  content_ui::BuildMainCamera(kBackground);

  GameObject* root = GameObject::Create("BootDontDestroyObject");
  BuildAudioManager(root->GetTransform());
  GameObject::Create("Vibration", root->GetTransform())->AddComponent<Vibration>();
  GameObject::Create("SceneTransitionManager", root->GetTransform())->AddComponent<SceneTransitionManager>();
  BuildAdvertising(root->GetTransform(), adSettings);

  BootManager::Setup setup;
  setup.dontDestroyObject = root;
  // Created last, when the root already holds all its services.
  GameObject::Create("BootManager")->AddComponent<BootManager>().Configure(setup);
}
