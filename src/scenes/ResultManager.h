#pragma once
// Drives the result scene: it fades in when the scene opens and, when the player asks to
// return, fades out and loads the title through the scene transition manager. The fades use
// the scene's FadeManager; without one the flow goes on unfaded.
#include <memory>

#include "common/SingletonComponent.h"
#include "engine/async/Routine.h"

class ResultSceneArgument;

class ResultManager : public SingletonComponent<ResultManager> {
 public:
  // Fade duration factor of both of the scene's fades.
  static constexpr float kFadeSec = 0.2f;

  // Starts the opening routine on this manager; the argument carries nothing yet.
  void Initialize(const std::shared_ptr<ResultSceneArgument>& sceneArg);
  // The return button's action: fade out, then load the title.
  void OnClickGoTitleButton();

 private:
  engine::Routine InitializeRoutine();
  engine::Routine GoTitleRoutine();
};
