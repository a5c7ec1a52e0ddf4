#pragma once
// The application's pause and quit hooks. They do nothing on purpose: every change of progress
// or settings is saved the moment it is made, so there is nothing left to write when the
// application is paused or quits.
#include "engine/core/Component.h"

class ApplicationManager : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
