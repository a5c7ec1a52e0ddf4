/*
 * Builds the setup scene: a camera, one root holding the long-lived components, and a SetupManager
 * that is told about that root and the first scene to load.
 */
#include "content/SetupScene.h"

#include "content/UiParts.h"
#include "data/DataHolder.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "scenes/AndroidBackKeyManager.h"
#include "scenes/ApplicationManager.h"
#include "scenes/SetupManager.h"

using namespace engine;

namespace {

// The same colour as the boot scene, so the hand-over to the title does not flash.
constexpr Color kBackground = Color::Hex(0x0B1024);

}  // namespace

void BuildSetupScene(const std::shared_ptr<const GameData>& data, SceneBuildIndex firstScene) {
  content_ui::BuildMainCamera(kBackground);

  GameObject* root = GameObject::Create("SetupDontDestroyObject");
  auto& dataHolder = GameObject::Create("DataHolder", root->GetTransform())->AddComponent<DataHolder>();
  // The records are optional: with null data the DataHolder is still created, but no game data is
  // set on it.
  if (data != nullptr) dataHolder.SetGameData(*data);
  GameObject::Create("AndroidBackKeyManager", root->GetTransform())->AddComponent<AndroidBackKeyManager>();
  GameObject::Create("ApplicationManager", root->GetTransform())->AddComponent<ApplicationManager>();

  SetupManager::Setup setup;
  setup.dontDestroyObject = root;
  setup.firstScene = firstScene;
  // Created outside the root, so it does not belong to the group handed over as dontDestroyObject.
  GameObject::Create("SetupManager")->AddComponent<SetupManager>().Configure(setup);
}
