#pragma once
// Runs the title scene's flow: on entry it refreshes the screen and lifts the scene's fade
// cover at once; the start button's fade ends in TransitionInGameRoutine, which loads the
// match through the scene transition manager.
#include "common/SingletonComponent.h"
#include "engine/async/Routine.h"

class TitleViewController;

class TitleManager : public SingletonComponent<TitleManager> {
 public:
  // The cover is lifted with no visible fade: the title appears the frame it is ready.
  static constexpr float kFadeInSec = 0.0f;

  struct Setup {
    TitleViewController* titleViewController = nullptr;
  };
  void Configure(const Setup& setup);

  // Starts the opening routine on this manager.
  void Initialize();
  // Refreshes the view; for tools that change saved values behind the screen's back.
  void UpdateUI();
  // Loads the in-game scene (a plain call, despite the name).
  void TransitionInGameRoutine();

 private:
  engine::Routine InitializeRoutine();

  Setup _setup;
};
