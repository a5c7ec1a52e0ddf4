#pragma once
// The setup scene's driver: keeps the setup scene's long-lived components, restores the saved
// sound and vibration mute flags before anything can play, then loads the title through the
// scene transition manager. The audio manager, the vibration component and the transition
// manager must already live under one of the two long-lived roots. A development run may hand
// over to another scene than the title (the ad test screen).
#include "common/SceneBuildIndex.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class SetupManager : public engine::Component {
 public:
  struct Setup {
    engine::GameObject* dontDestroyObject = nullptr;
    SceneBuildIndex firstScene = SceneBuildIndex::TitleScene;
  };
  void Configure(const Setup& setup);

 protected:
  void Start() override;

 private:
  Setup _setup;
};
