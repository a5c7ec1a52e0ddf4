#pragma once
// A match around one stage layout, built from the real components: data holder with the
// shipped tuning (its stage table and stage record replaced where a test needs its own
// numbers), the HUD, the item manager with the shipped item templates, a ball manager that
// never fires (so only the test's balls reach the blocks), and the match manager, which
// instantiates the stage from its template. Balls are plain ball objects the test fires.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MatchTestScopes.h"
#include "audio/AndroidVibration.h"
#include "audio/Vibration.h"
#include "audio/java/JavaEnvironment.h"
#include "audio/java/RecordingJavaEnvironment.h"
#include "content/BallPrefab.h"
#include "content/HudContent.h"
#include "content/ItemPrefabs.h"
#include "content/StageTemplate.h"
#include "data/DataHolder.h"
#include "data/GameDataLoader.h"
#include "data/ShippedAssets.h"
#include "data/StandardSaveData.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "match/Ball.h"
#include "match/BallManager.h"
#include "match/Block.h"
#include "match/InGameManager.h"
#include "match/ItemManager.h"
#include "match/StageController.h"

namespace stage_testing {

inline BlockLayout MakeBlock(int id, engine::Vector2 position, float baseHp, engine::Vector2 size = {0.76f, 0.32f}) {
  BlockLayout block;
  block.id = id;
  block.position = position;
  block.size = size;
  block.baseHp = baseHp;
  return block;
}

class StageHarness {
 public:
  StageHarness() {
    GameDataLoadResult loaded = LoadGameData(data_testing::ShippedAssetsDir());
    if (!loaded.Ok()) ADD_FAILURE() << loaded.ErrorText();
    _data = loaded.data;
  }
  StageHarness(const StageHarness&) = delete;
  StageHarness& operator=(const StageHarness&) = delete;

  // The stage table's first row gets this hit-point factor (used past stage 30).
  void SetFirstRowHpRate(float rate) {
    auto table = std::make_shared<CharacterParamTable>(*_data->characterParamTable);
    table->StageData.at(0).stageBaseHpRate = rate;
    _data->characterParamTable = table;
  }

  // Plays `layout` as the only stage record; itemPopRate 100 pops an item at every break.
  void Start(const StageLayout& layout, int stageLevel = 1, int itemPopRate = 0) {
    const StageData& shipped = *_data->stageEnemyDataArray.at(0);
    const ItemData& shippedItems = *shipped.ItemData();
    auto itemData =
        std::make_shared<ItemData>(itemPopRate, 1, 1, 1, 1, shippedItems.BoostBarSpeedRateList(),
                                   shippedItems.BoostBarSizeRateList(), shippedItems.BoostRapidFireRateList());
    _data->stageEnemyDataArray = {std::make_shared<StageData>(
        std::make_shared<StageLayout>(layout), shipped.AttackLevel(), shipped.RapidFireLevel(), shipped.BarrierLevel(),
        shipped.BarTapInterval(), itemData)};
    StandardSaveData::SaveStageLevel(stageLevel);

    vibration = &engine::GameObject::Create("Vibration")->AddComponent<Vibration>();
    holder = &engine::GameObject::Create("DataHolder")->AddComponent<DataHolder>();
    holder->SetGameData(*_data);
    hud = BuildHudContent(nullptr, _data->webSettings);

    engine::GameObject* itemObject = engine::GameObject::Create("ItemManager");
    itemObject->SetActive(false);
    items = &itemObject->AddComponent<ItemManager>();
    items->Configure(ItemManagerSetup());
    itemObject->SetActive(true);

    // Never started: it neither fills its pool nor fires.
    engine::GameObject* ballObject = engine::GameObject::Create("BallManager");
    ballManager = &ballObject->AddComponent<BallManager>();
    ballManager->SetEnabled(false);

    manager = &engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    InGameManager::Setup setup;
    setup.uiViewController = hud.viewController;
    setup.ballManager = ballManager;
    setup.itemManager = items;
    setup.stageTemplate = [](engine::Transform* parent, const StageLayout& l) { return BuildStage(parent, l); };
    manager->Configure(setup);
    manager->Initialize();
    stage = manager->Stage();
  }

  // Runs the stage's first frame (the blocks fill their hit points).
  void Begin() { platform.RunFrame(); }

  Block* BlockAt(int index) const { return stage->Blocks().at(static_cast<std::size_t>(index)); }

  // A ball from the game's ball template, of the given side at a world position, flying along
  // moveVector at speed units a frame.
  Ball* MakeBall(PlayerType side, engine::Vector3 position, engine::Vector3 moveVector, float speed) {
    engine::GameObject* object = engine::Instantiate(&BuildBall);
    Ball* ball = object->GetComponent<Ball>();
    ball->Fire(position, moveVector, speed, side);
    return ball;
  }

  // Vibrations that reached the OS bridge.
  std::size_t VibrateCalls() const {
    return java.CallsNamed(RecordingJavaEnvironment::CallKind::Method, "vibrate").size();
  }

  static std::vector<engine::GameObject*> Children(engine::GameObject* parent) {
    std::vector<engine::GameObject*> out;
    engine::Transform* transform = parent->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) out.push_back(transform->GetChild(i)->GetGameObject());
    return out;
  }

  // Before the platform: components torn down with the engine may still read them.
  match_test::PrefsScope prefs;
  match_test::JavaScope javaScope;
  RecordingJavaEnvironment& java = javaScope.java;
  engine::HeadlessPlatform platform;
  Vibration* vibration = nullptr;
  DataHolder* holder = nullptr;
  HudContent hud;
  ItemManager* items = nullptr;
  BallManager* ballManager = nullptr;
  InGameManager* manager = nullptr;
  StageController* stage = nullptr;

 private:
  std::shared_ptr<GameData> _data;
};

}  // namespace stage_testing
