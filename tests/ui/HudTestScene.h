#pragma once
// A headless in-game HUD for the UI tests: shipped tuning in a data holder, an in-memory
// preference store, the real HUD content and a match manager wired to it (no stage: these
// tests drive the screens, not the match). Touches go through the real input path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/HudContent.h"
#include "data/DataHolder.h"
#include "data/GameDataLoader.h"
#include "data/StandardSaveData.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedTouch.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "match/InGameManager.h"

namespace hud_test {

inline std::filesystem::path AssetsDir() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::current_path() / "assets";
}

class HudFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    GameDataLoadResult result = LoadGameData(AssetsDir());
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    data = result.data;
    holder = &engine::GameObject::Create("DataHolder")->AddComponent<DataHolder>();
    holder->SetGameData(*data);
  }
  void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

  // Builds the HUD and a match manager that drives it.
  void BuildHud() {
    hud = BuildHudContent(nullptr, data->webSettings);
    manager = &engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    InGameManager::Setup setup;
    setup.uiViewController = hud.viewController;
    manager->Configure(setup);
  }

  static engine::Vector2 CentreOf(engine::Component& element) {
    return element.GetComponent<engine::RectTransform>()->WorldBounds().center;
  }
  void Tap(engine::Button& button) { touch.Tap(CentreOf(button)); }
  void Frames(int count) { platform.RunFrames(count); }

  engine::HeadlessPlatform platform;
  engine::ScriptedTouch touch{platform.GetEngine()};
  std::shared_ptr<GameData> data;
  DataHolder* holder = nullptr;
  HudContent hud;
  InGameManager* manager = nullptr;
};

}  // namespace hud_test
