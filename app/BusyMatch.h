#pragma once
// A match held in play on the headless platform with the field full of balls, drawing
// nothing: the one scenario the steady-state allocation test and the frame benchmark share.
// It sets up what the boot scene would (tween capacity, services) and seeds the random source,
// so every run is the same.
#include <memory>

#include "InGameScene.h"
#include "engine/backend/headless/HeadlessPlatform.h"

struct GameData;

class BusyMatch {
 public:
  static constexpr int kBallsInPlay = 500;

  // Enters the saved stage's match and starts play once the ball pool has filled. Throws
  // std::logic_error when the in-game scene does not build.
  explicit BusyMatch(const std::shared_ptr<const GameData>& data);

  // Brings the balls in play back to kBallsInPlay, spread over the stage area in both
  // directions and owned by either side, and heals a barrier that fell below half its starting
  // hit points, so the match stays in play for as long as it is driven.
  void TopUp();
  void Frame() { _platform.RunFrame(); }
  const InGameScene::Parts& Parts() const { return _parts; }

 private:
  engine::HeadlessPlatform _platform;
  InGameScene::Parts _parts;
  float _speed = 0.0f;
  float _barrierFloor = 0.0f;
};
