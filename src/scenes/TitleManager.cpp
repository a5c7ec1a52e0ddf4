/*
 * Connects the title scene's entry, its view and the scene transition manager. The opening routine
 * fills the view before it lifts the cover, so the saved values are in place when the screen
 * appears.
 */
#include "scenes/TitleManager.h"

#include "common/SceneBuildIndex.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/math/Color.h"
#include "scenes/SceneTransitionManager.h"
#include "scenes/TitleViewController.h"
#include "ui/FadeManager.h"

void TitleManager::Configure(const Setup& setup) { _setup = setup; }

void TitleManager::Initialize() { engine::StartRoutine(*this, InitializeRoutine()); }

void TitleManager::UpdateUI() {
  if (_setup.titleViewController != nullptr) _setup.titleViewController->UpdateUI();
}

void TitleManager::TransitionInGameRoutine() {
  if (SceneTransitionManager* transition = SceneTransitionManager::Instance()) {
    transition->Load(SceneBuildIndex::InGameScene, nullptr);
  }
}

engine::Routine TitleManager::InitializeRoutine() {
  UpdateUI();
  // Without a fade manager the routine simply ends after the refresh.
  if (FadeManager* fade = FadeManager::Instance()) {
    co_await fade->PlayFadeAnimationRoutine(true, engine::Color::White(), kFadeInSec);
  }
}
