/*
 * Picks the ball the enemy paddle should meet and leaves the travelling to BarBase. During play a
 * countdown decides when DecideTarget scores the listed balls; outside play the paddle is told to
 * stop. BarBase::Update runs in either case, since it is what applies the stop to the rigid body.
 */
#include "match/BarEnemy.h"

#include <vector>

#include "common/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "match/Ball.h"
#include "match/InGameManager.h"

// A player ball moving up, 0.8 below the paddle and 0.8 to its left, scores 10 + 6 + 5 + 2 = 23.
int BarEnemy::ScoreBall(engine::Vector2 barPosition, engine::Vector2 ballPosition, float ballMoveVectorY,
                        PlayerType ballPlayerType) {
  int score = ballMoveVectorY > 0.0f ? 10 : 0;
  if (ballPlayerType == PlayerType::Player) score += 6;
  const float dy = barPosition.y - ballPosition.y;
  if (dy <= 0.5f) {
    score += 10;
  } else if (dy <= 1.0f) {
    score += 5;
  } else if (dy <= 2.0f) {
    score += 3;
  }
  // Signed on purpose: every ball right of (paddle x - 0.5) counts as close.
  const float dx = barPosition.x - ballPosition.x;
  if (dx <= 0.5f) {
    score += 4;
  } else if (dx <= 1.0f) {
    score += 2;
  }
  return score;
}

void BarEnemy::Start() {
  BarBase::Start();
  if (InGameManager* manager = InGameManager::Instance()) _baseTapInterval = manager->GetEnemyTapInterval();
}

void BarEnemy::Update() {
  InGameManager* manager = InGameManager::Instance();
  if (manager == nullptr || manager->State() != GameState::Play) {
    _isMove = false;
  } else {
    _interval -= engine::Time::DeltaTime();
    if (_interval <= 0.0f) {
      DecideTarget();
      const float waitTime = manager->GetEnemyBallFireWaitTime();
      if (waitTime >= kFireAnimationWaitMin && waitTime <= kFireAnimationWaitMax) _canFireAnimation = true;
    }
  }
  BarBase::Update();
}

void BarEnemy::DecideTarget() {
  _targetPosition = engine::Vector2::Zero();
  const engine::Vector3 position = GetTransform()->Position();
  const engine::Vector2 barPosition{position.x, position.y};
  int best = 0;
  for (Ball* ball : InGameManager::Instance()->GetBallList()) {
    const engine::Vector3 ballPosition = ball->GetTransform()->Position();
    // Balls level with or above the paddle are past saving. Skipping them also keeps dy positive,
    // so a small dy in ScoreBall really means close.
    if (ballPosition.y >= barPosition.y) continue;
    const int score =
        ScoreBall(barPosition, {ballPosition.x, ballPosition.y}, ball->GetMoveVector().y, ball->GetPlayerType());
    if (score > best && score >= kMinimumScore) {
      _targetPosition = {ballPosition.x, ballPosition.y};
      _isMove = true;
      best = score;
    }
  }
  // While the paddle rests without a target the countdown stays spent, so the next frame decides
  // again.
  if (_isMove) _interval = _baseTapInterval;
}
