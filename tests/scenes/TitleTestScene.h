#pragma once
// The game's start-up flow on the headless platform for the scene and panel tests: the real
// boot, loading, setup and title scenes from their builders, a stand-in match scene (build
// index 4) that only counts its hand-overs, and a finger on the real input path.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "common/SceneBuildIndex.h"
#include "content/FlowScenes.h"
#include "data/GameData.h"
#include "data/GameDataLoader.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedTouch.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneTransitionBase.h"

namespace title_testing {

inline std::filesystem::path ShippedAssets() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::current_path() / "assets";
}

// The shipped records, loaded once for the whole test program (a copy per caller, so a test
// may swap a table).
inline GameData ShippedData() {
  static const std::shared_ptr<GameData> loaded = [] {
    GameDataLoadResult result = LoadGameData(ShippedAssets());
    EXPECT_TRUE(result.Ok()) << result.ErrorText();
    return result.data;
  }();
  return loaded != nullptr ? *loaded : GameData{};
}

inline int gInGameEntries = 0;

// The match scene's entry as far as the title needs it.
class InGameStandIn : public SceneTransitionBase {
 public:
  void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) override {
    (void)argumentBase;
    ++gInGameEntries;
  }
};

inline bool Loaded(SceneBuildIndex index) {
  return engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(index)).IsLoaded();
}

// Alpha of the fade cover of the loaded scene, or -1 without one.
inline float CoverAlpha() {
  engine::GameObject* cover = engine::GameObject::Find("FadeImage");
  return cover != nullptr ? cover->GetComponent<engine::Image>()->GetColor().a : -1.0f;
}

inline engine::Vector2 CentreOf(engine::Button& button) {
  return button.GetGameObject()->GetComponent<engine::RectTransform>()->WorldBounds().center;
}

// Owns the preference store, the platform and the registered scenes of one test.
class Flow {
 public:
  explicit Flow(std::shared_ptr<const GameData> data) : touch(platform.GetEngine()) {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    gInGameEntries = 0;
    RegisterFlowScenes(std::move(data));
    engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::InGameScene), "InGameStandIn", [] {
      engine::GameObject::Create("InGameTransition")->AddComponent<InGameStandIn>();
    });
  }
  ~Flow() { engine::PlayerPrefs::SetStore(nullptr); }
  Flow(const Flow&) = delete;
  Flow& operator=(const Flow&) = delete;

  // Starts the game at the boot scene, as the platform does.
  static void Boot() { engine::SceneManager::LoadScene(static_cast<int>(SceneBuildIndex::BootScene)); }

  // Boots and runs until the title is up and uncovered.
  bool RunToTitle() {
    Boot();
    return platform.RunUntil([] { return Loaded(SceneBuildIndex::TitleScene) && CoverAlpha() == 0.0f; }, 400);
  }

  void Tap(engine::Button& button) { touch.Tap(CentreOf(button)); }

  engine::HeadlessPlatform platform;
  engine::ScriptedTouch touch;
};

}  // namespace title_testing
