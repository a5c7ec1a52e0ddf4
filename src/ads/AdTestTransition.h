#pragma once
// Entry component of the ad test scene: the screen, built hidden, is shown once the transition
// manager has handed the loaded scene over. The argument carries nothing and is ignored.
#include "scenes/SceneTransitionBase.h"

namespace engine {
class GameObject;
}

class AdTestTransition : public SceneTransitionBase {
 public:
  struct Setup {
    engine::GameObject* screen = nullptr;
  };
  void Configure(const Setup& setup) { _setup = setup; }

  void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) override;

 private:
  Setup _setup;
};
