/*
 * Copies the saved mute flags to the live audio and vibration components, then starts loading the
 * first scene. All of it happens in Start, so Configure has to come before that.
 */
#include "scenes/SetupManager.h"

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "common/SceneBuildIndex.h"
#include "data/StandardSaveData.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "scenes/SceneTransitionManager.h"

void SetupManager::Configure(const Setup& setup) { _setup = setup; }

void SetupManager::Start() {
  // Must precede the load: a single-mode load unloads this scene with whatever in it is not kept.
  engine::DontDestroyOnLoad(_setup.dontDestroyObject);
  if (AudioManager* audio = AudioManager::Instance()) audio->_IsSoundMute = StandardSaveData::LoadIsSoundMute();
  if (Vibration* vibration = Vibration::Instance()) vibration->_muteVibration = StandardSaveData::LoadIsVibrationMute();
  // On the long-lived manager: the routine outlives this scene.
  if (SceneTransitionManager* transition = SceneTransitionManager::Instance()) {
    engine::StartRoutine(*transition,
                         transition->LoadRoutine(_setup.firstScene, nullptr, engine::LoadSceneMode::Single));
  }
}
