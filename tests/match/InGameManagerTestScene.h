#pragma once
// A real in-game scene on the headless platform, entered the way the title enters it: through
// the scene transition manager and the scene's InGameTransition. The tuning is the shipped one;
// a test may swap the item tuning of stage 1 before entering. The title's index holds a bare
// scene with an entry that counts its hand-overs, so a return to the title can be seen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "InGameScene.h"
#include "audio/AndroidVibration.h"
#include "audio/java/RecordingJavaEnvironment.h"
#include "common/SceneBuildIndex.h"
#include "data/GameData.h"
#include "data/GameDataLoader.h"
#include "data/ItemData.h"
#include "data/StageData.h"
#include "data/StandardSaveData.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "match/InGameManager.h"
#include "scenes/SceneTransitionBase.h"

namespace in_game_test {

inline std::filesystem::path AssetsDir() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// The title's stand-in: it only counts how often the transition manager handed over to it.
class TitleEntry : public SceneTransitionBase {
 public:
  static inline int initializeCount = 0;
  void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) override {
    (void)argumentBase;
    ++initializeCount;
  }
};

class InGameTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    JavaEnvironment::SetCurrent(&_java);
    AndroidVibration::ResetInstance();
    engine::Random::InitState(20261223u);
    TitleEntry::initializeCount = 0;
    GameDataLoadResult loaded = GameDataLoader::Load(AssetsDir());
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    _data = loaded.data;
  }

  void TearDown() override {
    AndroidVibration::ResetInstance();
    JavaEnvironment::SetCurrent(nullptr);
    engine::PlayerPrefs::SetStore(nullptr);
  }

  // Stage 1 of the run gets this item tuning (its layout and enemy stay).
  void UseItemData(const ItemData& itemData) {
    const std::shared_ptr<StageData> old = _data->stageEnemyDataArray.at(0);
    const StageData& first = *old;
    // The layout stays owned by the old record, which the alias keeps alive.
    _data->stageEnemyDataArray[0] = std::make_shared<StageData>(
        std::shared_ptr<const StageLayout>(old, first.Stage()), first.AttackLevel(), first.RapidFireLevel(),
        first.BarrierLevel(), first.BarTapInterval(), std::make_shared<ItemData>(itemData));
  }

  // Saves the stage, builds the long-lived services and enters the in-game scene; returns once
  // the match has been initialised.
  void EnterMatch(int stageLevel = 1) {
    StandardSaveData::SaveStageLevel(stageLevel);
    InGameScene::BuildServices(*_data);
    std::shared_ptr<const GameData> data = _data;
    engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::InGameScene), "InGameScene", [this, data] {
      InGameScene::Options options;
      options.data = data;
      _parts = InGameScene::Build(options);
    });
    engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::TitleScene), "TitleScene", [] {
      engine::GameObject::Create("TitleTransition")->AddComponent<TitleEntry>();
    });
    InGameScene::Enter();
    ASSERT_TRUE(
        _platform.RunUntil([this] { return _parts.manager != nullptr && _parts.manager->Stage() != nullptr; }, 10));
  }

  InGameManager& Manager() const { return *_parts.manager; }

  // Runs whole frames covering the given seconds.
  void Run(float seconds) { _platform.RunSeconds(seconds); }

  std::size_t VibrateCalls() const {
    return _java.CallsNamed(RecordingJavaEnvironment::CallKind::Method, "vibrate").size();
  }

  RecordingJavaEnvironment _java;  // outlives the engine: vibrations reach it until the end
  engine::HeadlessPlatform _platform;
  std::shared_ptr<GameData> _data;
  InGameScene::Parts _parts;
};

}  // namespace in_game_test
