#pragma once
// The first scene's driver: sets the application-wide settings, keeps the boot scene's
// long-lived components, shows the loading scene's bar on top and loads the setup scene in the
// background. The setup scene takes over once it has loaded and the bar has been up for at
// least kMinimumLoadingSeconds of game time, so a fast device still shows the bar, full.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class BootManager : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 60;
  static constexpr int kTweensCapacity = 600;
  static constexpr int kSequencesCapacity = 200;
  static constexpr float kMinimumLoadingSeconds = 2.0f;
  // What the engine reports for a loaded scene whose activation is held back.
  static constexpr float kLoadedProgress = 0.9f;

  struct Setup {
    engine::GameObject* dontDestroyObject = nullptr;
  };
  void Configure(const Setup& setup);

 protected:
  void Start() override;

 private:
  engine::Routine BootRoutine();

  Setup _setup;
};
