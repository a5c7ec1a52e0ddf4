#pragma once
// Entry component of the result scene: hands the scene's argument to the result manager's
// opening routine once the scene has loaded.
#include "scenes/SceneTransitionBase.h"

class ResultTransition : public SceneTransitionBase {
 public:
  void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) override;
};
