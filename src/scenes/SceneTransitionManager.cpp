#include "scenes/SceneTransitionManager.h"

#include <utility>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void SceneTransitionManager::Load(SceneBuildIndex sceneBuildIndex, std::shared_ptr<SceneArgumentBase> argumentBase) {
  engine::StartRoutine(*this, LoadRoutine(sceneBuildIndex, std::move(argumentBase), engine::LoadSceneMode::Single));
}

engine::Routine SceneTransitionManager::LoadRoutine(SceneBuildIndex sceneBuildIndex,
                                                    std::shared_ptr<SceneArgumentBase> argumentBase,
                                                    engine::LoadSceneMode sceneMode) {
  if (_isLoading) {
    engine::Log::Error("already loading");
    co_return;
  }
  _isLoading = true;
  std::shared_ptr<engine::AsyncOperation> operation =
      engine::SceneManager::LoadSceneAsync(static_cast<int>(sceneBuildIndex), sceneMode);
  if (operation == nullptr) {
    // Not a scene of this build (the engine has logged it): nothing will ever load, so do not
    // leave every later request refused.
    _isLoading = false;
    co_return;
  }
  // The hand-over runs the moment the scene is in, before its components' first frame, so the
  // scene's flow is set up (the match's stage, for one) before anything in it starts.
  engine::WeakRef<SceneTransitionManager> self(this);
  operation->OnCompleted([self, argumentBase] {
    SceneTransitionManager* manager = self.Get();
    if (manager == nullptr) return;
    SceneTransitionBase* transition = engine::FindFirstObjectOfType<SceneTransitionBase>();
    manager->_currentSceneTransition = transition;
    if (transition == nullptr) {
      // The flag stays set: a scene without an entry is a broken build, not a state to go on from.
      engine::Log::Error("SceneManager not found");
      return;
    }
    transition->Initialize(argumentBase);
    manager->_isLoading = false;
  });
  // The frame keeps the operation alive; the predicate only looks at it.
  const engine::AsyncOperation* pending = operation.get();
  engine::WaitUntil loaded([pending] { return pending->IsDone(); });
  co_await loaded;
}
