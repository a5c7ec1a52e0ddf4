#include "content/BootScene.h"

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "content/UiParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "scenes/BootManager.h"
#include "scenes/SceneTransitionManager.h"

using namespace engine;

namespace {

// The loading scene draws over this colour.
constexpr Color kBackground = Color::Hex(0x0B1024);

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

}  // namespace

void BuildBootScene() {
  content_ui::BuildMainCamera(kBackground);

  GameObject* root = GameObject::Create("BootDontDestroyObject");
  BuildAudioManager(root->GetTransform());
  GameObject::Create("Vibration", root->GetTransform())->AddComponent<Vibration>();
  GameObject::Create("SceneTransitionManager", root->GetTransform())->AddComponent<SceneTransitionManager>();

  BootManager::Setup setup;
  setup.dontDestroyObject = root;
  GameObject::Create("BootManager")->AddComponent<BootManager>().Configure(setup);
}
