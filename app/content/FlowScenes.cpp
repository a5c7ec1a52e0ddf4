/*
 * Ties build indices and names to the functions that build the flow's scenes. RegisterFlowScenes
 * hands the scene manager one builder per scene through Register; no scene is built during
 * registration itself, the work happens when a builder is called.
 */
#include "content/FlowScenes.h"

#include <functional>
#include <utility>

#include "common/SceneBuildIndex.h"
#include "content/AdTestScene.h"
#include "content/BootScene.h"
#include "content/LoadingScene.h"
#include "content/ResultScene.h"
#include "content/SetupScene.h"
#include "content/TitleScene.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

void Register(SceneBuildIndex index, const char* name, std::function<void()> build) {
  engine::SceneManager::RegisterScene(static_cast<int>(index), name, std::move(build));
}

}  // namespace

void RegisterFlowScenes(std::shared_ptr<const GameData> data, SceneBuildIndex firstScene) {
  if (data == nullptr) {
    engine::Log::Error("RegisterFlowScenes: no game data");
    return;
  }
  // Builders that need the records capture the shared pointer by value, so the data stays alive as
  // long as they do, even after the caller drops its own reference.
  Register(SceneBuildIndex::BootScene, "BootScene", [data] { BuildBootScene(data->adSettings); });
  Register(SceneBuildIndex::LoadingScene, "LoadingScene", BuildLoadingScene);
  Register(SceneBuildIndex::SetupScene, "SetupScene", [data, firstScene] { BuildSetupScene(data, firstScene); });
  Register(SceneBuildIndex::TitleScene, "TitleScene", [data] { BuildTitleScene(data->webSettings); });
  Register(SceneBuildIndex::ResultScene, "ResultScene", BuildResultScene);
  Register(SceneBuildIndex::AdTestScene, "AdTestScene", [] { BuildAdTestScene(); });
}
