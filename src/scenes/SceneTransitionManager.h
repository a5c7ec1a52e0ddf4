#pragma once
// Enters scenes from the title on: loads a scene in the background, then hands the optional
// argument to the scene's entry component, whose Initialize starts the scene's flow. Refuses a
// load while another one runs. Lives on a long-lived object, so its routine survives the unload
// of the scene that asked for the load.
#include <memory>

#include "common/SceneBuildIndex.h"
#include "common/SingletonComponent.h"
#include "engine/async/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"
#include "scenes/SceneTransitionBase.h"

class SceneArgumentBase;

class SceneTransitionManager : public SingletonComponent<SceneTransitionManager> {
 public:
  // Starts LoadRoutine (single mode) on this manager and returns at once.
  void Load(SceneBuildIndex sceneBuildIndex, std::shared_ptr<SceneArgumentBase> argumentBase);
  // The load itself; callers may start it on the manager themselves.
  engine::Routine LoadRoutine(SceneBuildIndex sceneBuildIndex, std::shared_ptr<SceneArgumentBase> argumentBase,
                              engine::LoadSceneMode sceneMode);

  bool IsLoading() const { return _isLoading; }
  SceneTransitionBase* CurrentSceneTransition() const { return _currentSceneTransition.Get(); }

 private:
  engine::WeakRef<SceneTransitionBase> _currentSceneTransition;
  bool _isLoading = false;
};
