#pragma once
// Entry component of the in-game scene: starts the match once the scene has loaded.
#include "scenes/SceneTransitionBase.h"

class InGameTransition : public SceneTransitionBase {
 public:
  void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) override;
};
