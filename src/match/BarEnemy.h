#pragma once
// The enemy's paddle: every tap interval during play it scores the balls below it and heads
// for the most threatening one (first of the best wins a tie). With no ball worth 6 it keeps
// deciding every frame, drifting to x = 0 if it was still travelling.
#include "common/PlayerType.h"
#include "engine/math/Vector.h"
#include "match/BarBase.h"

class BarEnemy : public BarBase {
 public:
  using Setup = BarBase::Setup;

  void Start() override;
  void Update() override;

  // The threat of one ball below the paddle, 0 to 30: travelling up 10, a player ball 6,
  // closeness in y 10/5/3, and 4/2 by the signed x difference (paddle x - ball x).
  static int ScoreBall(engine::Vector2 barPosition, engine::Vector2 ballPosition, float ballMoveVectorY,
                       PlayerType ballPlayerType);
  // A ball must score at least this to be chased.
  static constexpr int kMinimumScore = 6;

 private:
  void DecideTarget();

  float _baseTapInterval = 0.0f;
  float _interval = 0.0f;
};
