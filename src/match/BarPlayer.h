#pragma once
// The player's paddle: while the primary pointer is held during play it heads for the
// pointer's x (the finger's y has no effect), and it telegraphs the player's next shot.
#include "match/BarBase.h"

namespace engine {
class Camera;
}

class BarPlayer : public BarBase {
 public:
  struct Setup : BarBase::Setup {
    engine::Camera* mainCamera = nullptr;  //!< turns touch points into world points
  };
  void Configure(const Setup& setup);

  void Update() override;

 private:
  engine::Camera* _mainCamera = nullptr;
};
