#include "scenes/BootManager.h"

#include <memory>

#include "common/SceneBuildIndex.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Input.h"
#include "engine/tween/DOTween.h"
#include "scenes/LoadingManager.h"

void BootManager::Configure(const Setup& setup) { _setup = setup; }

void BootManager::Start() { engine::StartRoutine(*this, BootRoutine()); }

engine::Routine BootManager::BootRoutine() {
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  engine::Input::SetMultiTouchEnabled(false);
  engine::DOTween::SetTweensCapacity(kTweensCapacity, kSequencesCapacity);
  engine::DontDestroyOnLoad(_setup.dontDestroyObject);

  // An unregistered scene has been logged by the engine; there is nothing to go on with.
  const std::shared_ptr<engine::AsyncOperation> loading = engine::SceneManager::LoadSceneAsync(
      static_cast<int>(SceneBuildIndex::LoadingScene), engine::LoadSceneMode::Additive);
  if (loading == nullptr) co_return;
  const engine::AsyncOperation* loadingOperation = loading.get();
  // A named wait, not a temporary inside co_await: g++ 12 destroys such a temporary twice.
  engine::WaitUntil loaded([loadingOperation] { return loadingOperation->IsDone(); });
  co_await loaded;

  // Weak: the bar goes with the loading scene once the setup scene replaces it.
  const engine::WeakRef<LoadingManager> loadingManager(engine::FindFirstObjectOfType<LoadingManager>());

  const std::shared_ptr<engine::AsyncOperation> setup = engine::SceneManager::LoadSceneAsync(
      static_cast<int>(SceneBuildIndex::SetupScene), engine::LoadSceneMode::Single);
  if (setup == nullptr) co_return;
  setup->SetAllowSceneActivation(false);
  const float startTime = engine::Time::CurrentTime();

  while (true) {
    const float progress = setup->Progress();
    if (LoadingManager* bar = loadingManager.Get()) bar->UpdateProgress(progress);
    if (progress >= kLoadedProgress) {
      if (LoadingManager* bar = loadingManager.Get()) bar->UpdateProgress(1.0f);
      if (engine::Time::CurrentTime() - startTime >= kMinimumLoadingSeconds) break;
    }
    co_await engine::NextFrame();
  }
  setup->SetAllowSceneActivation(true);
}
