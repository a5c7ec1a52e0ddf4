#pragma once
// A match held in play with the field full of balls: the one scenario the steady-state
// allocation test, the frame benchmark and the drawn-frame benchmark share. It sets up what the
// boot scene would (tween capacity, services) and seeds the random source, so every run is
// the same. It runs in the current engine; whoever drives that engine's frames hands over the
// frame step (HeadlessBusyMatch below does it on the headless platform, drawing nothing).
#include <functional>
#include <memory>

#include "InGameScene.h"
#include "engine/backend/headless/HeadlessPlatform.h"

struct GameData;

class BusyMatch {
 public:
  // Enters the saved stage's match and, once the ball pool has filled, taps the start panel's
  // button and steps on until play begins, stepping frames with runFrame. Throws
  // std::invalid_argument for more balls than a match holds (BallManager::kMaxBallCount) and
  // std::logic_error when the in-game scene does not build or the panel does not start play.
  BusyMatch(std::shared_ptr<const GameData> data, int ballsInPlay, std::function<void()> runFrame);

  // Brings the balls in play back to BallsInPlay(), spread over the stage area in both
  // directions and owned by either side, and heals a barrier that fell below half its starting
  // hit points, so the match stays in play for as long as it is driven.
  void TopUp();
  void Frame() { _runFrame(); }
  int BallsInPlay() const { return _ballsInPlay; }
  const InGameScene::Parts& Parts() const { return _parts; }

 private:
  void StartPlay();

  std::function<void()> _runFrame;
  int _ballsInPlay;
  InGameScene::Parts _parts;
  float _speed = 0.0f;
  float _barrierFloor = 0.0f;
};

// The busy match on a headless platform of its own with no render device: every update,
// tween, timer and physics step, nothing drawn.
class HeadlessBusyMatch {
 public:
  HeadlessBusyMatch(std::shared_ptr<const GameData> data, int ballsInPlay);
  BusyMatch& Match() { return _match; }

 private:
  engine::HeadlessPlatform _platform;  // first: the match lives in its engine
  BusyMatch _match;
};
