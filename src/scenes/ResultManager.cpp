/*
 * Fades the result scene in when it is initialised, and fades it out before loading the title
 * scene when the title button is clicked. Both entry points hand the work to a routine, which
 * spreads it over frames.
 */
#include "scenes/ResultManager.h"

#include "common/SceneBuildIndex.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Color.h"
#include "scenes/ResultSceneArgument.h"
#include "scenes/SceneTransitionManager.h"
#include "ui/FadeManager.h"

void ResultManager::Initialize(const std::shared_ptr<ResultSceneArgument>& sceneArg) {
  (void)sceneArg;
  engine::StartRoutine(*this, InitializeRoutine());
}

void ResultManager::OnClickGoTitleButton() { engine::StartRoutine(*this, GoTitleRoutine()); }

engine::Routine ResultManager::InitializeRoutine() {
  if (FadeManager* fade = FadeManager::Instance()) {
    co_await fade->PlayFadeAnimationRoutine(true, engine::Color::White(), kFadeSec);
  }
}

engine::Routine ResultManager::GoTitleRoutine() {
  // Awaiting the fade keeps the load from starting until the screen is covered; with no fade
  // manager the load is started without a fade.
  if (FadeManager* fade = FadeManager::Instance()) {
    co_await fade->PlayFadeAnimationRoutine(false, engine::Color::White(), kFadeSec);
  }
  // Run on the long-lived transition manager: the load outlives this scene.
  if (SceneTransitionManager* transition = SceneTransitionManager::Instance()) {
    engine::StartRoutine(*transition,
                         transition->LoadRoutine(SceneBuildIndex::TitleScene, nullptr, engine::LoadSceneMode::Single));
  }
}
