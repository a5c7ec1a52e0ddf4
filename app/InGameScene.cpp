/*
 * Assembles the match scene in code and registers it so that it can be loaded by build index.
 * Register keeps one shared copy of the options inside the scene's build callback, and each load
 * of that scene runs Build with it. Build creates objects in dependency order, gathers their
 * pointers in Parts, and joins them by filling Setup structs that are passed to Configure. A
 * caller that loads the scene through the scene manager gets the Parts only through onBuilt, since
 * the callback drops Build's return value.
 */
#include "InGameScene.h"

#include <utility>

#include "AutoPlayer.h"
#include "audio/Vibration.h"
#include "common/SceneBuildIndex.h"
#include "content/BallPrefab.h"
#include "content/FieldContent.h"
#include "content/FlowScenes.h"
#include "content/ItemPrefabs.h"
#include "content/StageTemplate.h"
#include "data/DataHolder.h"
#include "data/GameData.h"
#include "data/StandardSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "match/BallManager.h"
#include "match/BarEnemy.h"
#include "match/BarPlayer.h"
#include "match/InGameManager.h"
#include "match/ItemManager.h"
#include "scenes/InGameTransition.h"
#include "scenes/SceneTransitionManager.h"

namespace {

// Behind the field's own background strips: the deep navy of the play area.
constexpr engine::Color kCameraBackground = engine::Color::Hex(0x10162B);

}  // namespace

// options.data must not be null, because the HUD step reads webSettings from it unchecked. The
// returned pointers do not own anything.
InGameScene::Parts InGameScene::Build(const Options& options) {
  Parts parts;

  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
  parts.camera = &cameraObject->AddComponent<engine::Camera>();
  parts.camera->SetOrthographicSize(kCameraOrthographicSize);
  parts.camera->SetBackgroundColor(kCameraBackground);

  // The stage is instantiated under the manager when the match is initialised.
  engine::GameObject* managerObject = engine::GameObject::Create("InGameManager");
  // Added early but left unconfigured: the HUD, bars, ball manager and item manager it needs are
  // created further down.
  parts.manager = &managerObject->AddComponent<InGameManager>();

  const FieldContent field = BuildField(nullptr, parts.camera);
  parts.playerBar = field.playerBar;
  parts.enemyBar = field.enemyBar;
  parts.playerBarrier = field.playerBarrier;
  parts.enemyBarrier = field.enemyBarrier;
  parts.barrierManager = field.barrierManager;

  parts.hud = BuildHudContent(nullptr, options.data->webSettings);

  engine::GameObject* ballManagerObject = engine::GameObject::Create("BallManager");
  parts.ballManager = &ballManagerObject->AddComponent<BallManager>();
  BallManager::Setup ballSetup;
  // The builder function is assigned here, not called, so the ball manager can make balls itself.
  // The stage template below is handed over the same way.
  ballSetup.ballTemplate = BuildBall;
  ballSetup.noneFireText = parts.hud.noneFireText;
  // The ball manager takes the bars as game objects, while the match manager takes the components.
  // The null tests keep a field without a bar from being dereferenced.
  ballSetup.playerBar = field.playerBar != nullptr ? field.playerBar->GetGameObject() : nullptr;
  ballSetup.enemyBar = field.enemyBar != nullptr ? field.enemyBar->GetGameObject() : nullptr;
  parts.ballManager->Configure(ballSetup);

  engine::GameObject* itemManagerObject = engine::GameObject::Create("ItemManager");
  parts.itemManager = &itemManagerObject->AddComponent<ItemManager>();
  parts.itemManager->Configure(ItemManagerSetup());

  InGameManager::Setup managerSetup;
  managerSetup.uiViewController = parts.hud.viewController;
  managerSetup.ballManager = parts.ballManager;
  managerSetup.itemManager = parts.itemManager;
  managerSetup.barrierManager = field.barrierManager;
  managerSetup.playerBar = field.playerBar;
  managerSetup.enemyBar = field.enemyBar;
  managerSetup.stageTemplate = BuildStage;
  parts.manager->Configure(managerSetup);

  engine::GameObject::Create("InGameTransition")->AddComponent<InGameTransition>();

  if (options.autoplay) {
    // The long-lived player plays this match too; a match entered on its own gets one.
    parts.autoPlayer = engine::FindFirstObjectOfType<AutoPlayer>();
    // A player created beforehand is kept with its settings, as with the aim handicap the headless
    // runner gives it. Only the fallback uses Create's default arguments.
    if (parts.autoPlayer == nullptr) parts.autoPlayer = &AutoPlayer::Create();
    AutoPlayer::Setup playerSetup;
    playerSetup.manager = parts.manager;
    playerSetup.playerBar = field.playerBar;
    playerSetup.mainCamera = parts.camera;
    playerSetup.startButton = parts.hud.startButton;
    playerSetup.endButton = parts.hud.endButton;
    playerSetup.storeCancelButton = parts.hud.storeCancelButton;
    parts.autoPlayer->Configure(playerSetup);
  }

  // Runs after the last Configure, so the callback sees complete parts. The reference is to a
  // local, so a callback must copy whatever it wants to keep, as the headless runner does with its
  // weak references.
  if (options.onBuilt) options.onBuilt(parts);
  return parts;
}

void InGameScene::Register(Options options) {
  // Must come before the move below, which would leave options.data empty. The shared copy then
  // keeps the game data alive for as long as the registered callback exists.
  RegisterFlowScenes(options.data, options.firstScene);
  auto shared = std::make_shared<const Options>(std::move(options));
  engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::InGameScene), "InGameScene",
                                      [shared] { Build(*shared); });
}

// Register has to run first, so that the boot index has a scene behind it.
void InGameScene::StartAtBoot() { engine::SceneManager::LoadScene(static_cast<int>(SceneBuildIndex::BootScene)); }

engine::GameObject* InGameScene::BuildServices(const GameData& data) {
  engine::GameObject* services = engine::GameObject::Create("Services");
  services->AddComponent<DataHolder>().SetGameData(data);
  services->AddComponent<SceneTransitionManager>();
  services->AddComponent<Vibration>()._muteVibration = StandardSaveData::LoadIsVibrationMute();
  engine::DontDestroyOnLoad(services);
  return services;
}

// Needs a live SceneTransitionManager, from BuildServices or the boot scene. Without one this
// returns having loaded nothing and reports no error.
void InGameScene::Enter() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->Load(SceneBuildIndex::InGameScene, nullptr);
  }
}
