#pragma once
// The field of the game (walls, barriers, both paddles, barrier manager, built by the real
// field content) inside a real match on the headless backend: data holder with the shipped
// tuning (paddle tuning, barrier values and the stage's tap interval set by the test), HUD,
// item manager, ball manager with the real ball template, match manager with an empty stage,
// a camera over the 540 x 960 reference, the vibration component and a recorded OS bridge.
// With fireBalls the ball manager fires from the paddles; without, the only balls are the
// test's (still ones, made the way a gate makes them). The match is initialised, not started.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MatchTestScopes.h"
#include "audio/AndroidVibration.h"
#include "audio/Vibration.h"
#include "audio/java/JavaEnvironment.h"
#include "audio/java/RecordingJavaEnvironment.h"
#include "content/BallPrefab.h"
#include "content/FieldContent.h"
#include "content/HudContent.h"
#include "content/ItemPrefabs.h"
#include "content/StageTemplate.h"
#include "data/BarData.h"
#include "data/DataHolder.h"
#include "data/GameDataLoader.h"
#include "data/ShippedAssets.h"
#include "data/StandardSaveData.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "match/Ball.h"
#include "match/BallManager.h"
#include "match/BarEnemy.h"
#include "match/BarPlayer.h"
#include "match/Barrier.h"
#include "match/BarrierManager.h"
#include "match/InGameManager.h"
#include "match/ItemManager.h"

namespace bar_testing {

struct SceneOptions {
  bool fireBalls = false;
  float barSpeed = 8.0f;
  float stopDistance = 0.1f;
  float tapInterval = 0.45f;
  float playerBarrier = 200.0f;  // at the saved barrier level
  float enemyBarrier = 200.0f;   // at the stage's barrier level
};

class BarTestScene {
 public:
  explicit BarTestScene(const SceneOptions& options = {}) {
    GameDataLoadResult loaded = LoadGameData(data_testing::ShippedAssetsDir());
    if (!loaded.Ok()) ADD_FAILURE() << loaded.ErrorText();
    std::shared_ptr<GameData> data = loaded.data;
    data->barData = std::make_shared<BarData>(options.barSpeed, options.stopDistance);
    // Level 1 is the enemy's wall, level 2 the player's.
    auto table = std::make_shared<CharacterParamTable>(*data->characterParamTable);
    table->Barrier.at(0).element = options.enemyBarrier;
    table->Barrier.at(1).element = options.playerBarrier;
    data->characterParamTable = table;
    StandardSaveData::SaveBarrierLevel(2);
    StandardSaveData::SaveStageLevel(1);
    const StageData& shipped = *data->stageEnemyDataArray.at(0);
    std::shared_ptr<const ItemData> items(data->stageEnemyDataArray.at(0), shipped.ItemData());
    // One small block in a far corner, out of the way of the test's balls.
    auto layout = std::make_shared<StageLayout>();
    BlockLayout block;
    block.id = 1;
    block.position = {-2.3f, -2.4f};
    block.size = {0.3f, 0.2f};
    block.baseHp = 10.0f;
    layout->blocks.push_back(block);
    data->stageEnemyDataArray = {std::make_shared<StageData>(layout, 1, 1, 1, options.tapInterval, items)};
    _data = data;

    vibration = &engine::GameObject::Create("Vibration")->AddComponent<Vibration>();
    holder = &engine::GameObject::Create("DataHolder")->AddComponent<DataHolder>();
    holder->SetGameData(*_data);

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.8f);

    hud = BuildHudContent(nullptr, _data->webSettings);
    engine::GameObject* itemObject = engine::GameObject::Create("ItemManager");
    itemObject->SetActive(false);
    itemManager = &itemObject->AddComponent<ItemManager>();
    itemManager->Configure(ItemManagerSetup());
    itemObject->SetActive(true);

    field = BuildField(nullptr, camera);

    ballManager = &engine::GameObject::Create("BallManager")->AddComponent<BallManager>();
    BallManager::Setup balls;
    balls.ballTemplate = &BuildBall;
    if (options.fireBalls) {
      balls.playerBar = field.playerBar->GetGameObject();
      balls.enemyBar = field.enemyBar->GetGameObject();
    }
    ballManager->Configure(balls);

    manager = &engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    InGameManager::Setup setup;
    setup.uiViewController = hud.viewController;
    setup.ballManager = ballManager;
    setup.itemManager = itemManager;
    setup.barrierManager = field.barrierManager;
    setup.playerBar = field.playerBar;
    setup.enemyBar = field.enemyBar;
    setup.stageTemplate = [](engine::Transform* parent, const StageLayout& stageLayout) {
      return BuildStage(parent, stageLayout);
    };
    manager->Configure(setup);
    manager->Initialize();
  }

  engine::HeadlessPlatform& Platform() { return platform; }
  void Frames(int count) { platform.RunFrames(count); }
  void StartPlay() { manager->GameStart(); }

  // A still ball of a side in the ball manager's list (made as a gate makes one, speed 0).
  Ball* StillBall(engine::Vector2 position, engine::Vector2 moveVector, PlayerType side) {
    const std::size_t before = ballManager->GetBallList().size();
    manager->CreateGateBall({position.x, position.y, 0.0f}, {moveVector.x, moveVector.y, 0.0f}, 0.0f, side);
    const std::vector<Ball*>& list = ballManager->GetBallList();
    if (list.size() != before + 1) {
      ADD_FAILURE() << "the ball manager made no ball";
      return nullptr;
    }
    return list.back();
  }

  // The screen point over a world point, for scripted touches.
  engine::Vector2 ScreenPoint(engine::Vector2 world) const {
    const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {screen.x, screen.y};
  }

  std::size_t VibrateCalls() const {
    return java.CallsNamed(RecordingJavaEnvironment::CallKind::Method, "vibrate").size();
  }

  // Before the platform: components torn down with the engine may still read them.
  match_test::PrefsScope prefs;
  match_test::JavaScope javaScope;
  RecordingJavaEnvironment& java = javaScope.java;
  engine::HeadlessPlatform platform;
  Vibration* vibration = nullptr;
  DataHolder* holder = nullptr;
  engine::Camera* camera = nullptr;
  HudContent hud;
  ItemManager* itemManager = nullptr;
  FieldContent field;
  BallManager* ballManager = nullptr;
  InGameManager* manager = nullptr;

 private:
  std::shared_ptr<GameData> _data;
};

}  // namespace bar_testing
