#pragma once
// Scenes by build index, on the current engine. A scene is a build function that creates its
// objects; Awake/OnEnable of what it built run after the build function returns.
// LoadScene outside a frame loads at once; inside a frame (from a callback) it is applied in
// that frame's Destroy phase, so no walk is ever torn down under its feet. Single unloads every
// loaded scene except the DontDestroyOnLoad one and makes the new scene active; Additive keeps
// the active scene. Async loads run one after another, in request order.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  static void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
  // An unregistered index logs an error and loads nothing (LoadSceneAsync returns nullptr).
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads the first loaded scene with that index in the next Destroy phase.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static int SceneCount();  //!< loaded scenes, not counting DontDestroyOnLoad
  static Scene GetSceneAt(int index);
  static Scene GetSceneByBuildIndex(int buildIndex);  //!< first loaded one, or invalid
};

}  // namespace engine
