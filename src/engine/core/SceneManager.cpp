/*
 * Keeps the table of scene builders and turns load and unload calls into work for the current
 * engine. Each request is checked first; a plain load at a safe point then runs at once, and the
 * rest go to RequestSceneOperation stamped with the current frame count. The active scene is kept
 * in the engine as a handle, an index into its scene table, which the queries wrap as Scene
 * values.
 */
#include "engine/core/SceneManager.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
void LogUnregistered(int buildIndex) {
  Log::Error("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded because it has not been registered");
}
}  // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
  Engine& engine = Engine::Current();
  // Registering an index again replaces its name and builder in place, so an index has at most one
  // entry.
  for (auto& scene : engine._registered) {
    if (scene.buildIndex == buildIndex) {
      scene.name = std::move(name);
      scene.build = std::move(build);
      return;
    }
  }
  engine._registered.push_back({buildIndex, std::move(name), std::move(build)});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  Engine& engine = Engine::Current();
  if (engine.FindRegistered(buildIndex) == nullptr) {
    LogUnregistered(buildIndex);
    return;
  }
  if (engine.AtSafePoint()) {
    engine.LoadSceneNow(buildIndex, mode);
    return;
  }
  // No operation object goes with a plain load, so the caller has nothing to watch.
  engine.RequestSceneOperation({false, buildIndex, mode, nullptr, engine.FrameCount()});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  Engine& engine = Engine::Current();
  if (engine.FindRegistered(buildIndex) == nullptr) {
    LogUnregistered(buildIndex);
    return nullptr;
  }
  // The request and the caller share ownership, so either may let go of the operation first.
  auto operation = std::make_shared<AsyncOperation>();
  engine.RequestSceneOperation({false, buildIndex, mode, operation, engine.FrameCount()});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  Engine& engine = Engine::Current();
  if (engine.FirstLoadedScene(buildIndex) < 0) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be unloaded: it is not loaded");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  // The leading true marks an unload, where the loads pass false.
  engine.RequestSceneOperation({true, buildIndex, LoadSceneMode::Additive, operation, engine.FrameCount()});
  return operation;
}

Scene SceneManager::GetActiveScene() { return Scene(Engine::Current()._activeScene); }

bool SceneManager::SetActiveScene(Scene scene) {
  Engine& engine = Engine::Current();
  // Anything but a loaded game scene is refused and the active scene stays as it was.
  if (!engine.IsLoadedGameScene(scene.Handle())) return false;
  engine._activeScene = scene.Handle();
  return true;
}

int SceneManager::SceneCount() {
  const Engine& engine = Engine::Current();
  int count = 0;
  for (int h = 0; h < static_cast<int>(engine._scenes.size()); ++h) {
    if (engine.IsLoadedGameScene(h)) ++count;
  }
  return count;
}

Scene SceneManager::GetSceneAt(int index) {
  const Engine& engine = Engine::Current();
  int seen = 0;
  for (int h = 0; h < static_cast<int>(engine._scenes.size()); ++h) {
    // The count rises only for loaded game scenes: with handles 1 and 3 loaded, index 1 gives
    // handle 3. A negative or too large index matches nothing and ends in an invalid Scene.
    if (engine.IsLoadedGameScene(h) && seen++ == index) return Scene(h);
  }
  return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  const int handle = Engine::Current().FirstLoadedScene(buildIndex);
  return handle >= 0 ? Scene(handle) : Scene();
}

}  // namespace engine
