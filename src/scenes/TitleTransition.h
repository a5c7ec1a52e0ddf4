#pragma once
// Entry component of the title scene: starts the title manager's opening once the scene has
// loaded. The argument carries nothing for the title and is ignored.
#include "scenes/SceneTransitionBase.h"

class TitleTransition : public SceneTransitionBase {
 public:
  void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) override;
};
