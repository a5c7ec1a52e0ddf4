/*
 * Fires balls for both paddles on timers, tracks those in play and hands them back to the pool
 * when they are done. Each frame the hint text comes first, whatever the match state; then, during
 * play, the firing and last the dead-line sweep. The in-play flag, the list and _ballCount change
 * together. A swept ball leaves all three at once but reaches the pool only when its fade ends.
 * Start makes the pool, so no ball can be rented before it.
 */
#include "match/BallManager.h"

#include <algorithm>
#include <utility>

#include "common/GameState.h"
#include "data/DataHolder.h"
#include "data/StandardSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/ui/Text.h"
#include "match/Ball.h"
#include "match/BallPool.h"
#include "match/InGameManager.h"

BallManager::BallManager() {
  // The list never grows past the cap, so firing and sweeping never allocate.
  _balls.reserve(kMaxBallCount);
}

// Defaulted here, where BallPool is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
BallManager::~BallManager() = default;

void BallManager::Configure(const Setup& setup) { _setup = setup; }

void BallManager::Start() {
  _ballPool = std::make_unique<BallPool>(_setup.ballTemplate, GetTransform());
  // Every ball made now reads the stage's enemy attack level on creation.
  _ballPool->PreloadAsync(kPoolPreloadCount, kPoolPreloadPerFrame);
  DataHolder* holder = DataHolder::Instance();
  InGameManager* manager = InGameManager::Instance();
  if (holder != nullptr) {
    _playerIntervalTime = holder->GetRapidFire(StandardSaveData::LoadRapidFireLevel());
    if (manager != nullptr) _enemyIntervalTime = holder->GetRapidFire(manager->GetEnemyRapidFireLevel());
  }
  _isShowTutorialText = false;
}

void BallManager::OnDestroy() {
  if (_ballPool) _ballPool->Dispose();
}

void BallManager::Update() {
  UpdateHintText();
  InGameManager* manager = InGameManager::Instance();
  if (manager == nullptr || manager->State() != GameState::Play) return;
  FireBalls();
  SweepDeadLine();
}

void BallManager::FadeHint(float alpha) {
  if (_setup.noneFireText == nullptr) return;
  _hintTween.Kill();
  _hintTween = engine::DOFade(*_setup.noneFireText, alpha, kHintFadeTime);
}

void BallManager::HideHint() {
  FadeHint(0.0f);
  _noneFireTime = 0.0f;
  _isShowTutorialText = false;
}

void BallManager::UpdateHintText() {
  InGameManager* manager = InGameManager::Instance();
  const bool isEnd = manager != nullptr && manager->State() == GameState::End;
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  const bool held = engine::Input::GetMouseButton(0);

  if (isEnd && _isShowTutorialText) HideHint();
  if (isEnd || _isShowTutorialText || pressed || held) {
    // A press restarts the idle count even when no hint is up; a pointer merely held only pauses
    // it, since the return below skips the adding.
    if (pressed || (held && _isShowTutorialText)) HideHint();
    return;
  }
  _noneFireTime += engine::Time::DeltaTime();
  if (_noneFireTime > kNoneFireHintTime) {
    FadeHint(1.0f);
    _isShowTutorialText = true;
  }
}

Ball* BallManager::RentBall() {
  if (!_ballPool || _ballPool->IsDisposed()) return nullptr;
  return _ballPool->Rent();
}

void BallManager::AddInPlay(Ball& ball) {
  ball._isInPlay = true;
  _balls.push_back(&ball);
  _ballCount += 1;
  _totalBallCount += 1;
}

void BallManager::FireBalls() {
  InGameManager* manager = InGameManager::Instance();
  const float deltaTime = engine::Time::DeltaTime();

  _playerFireWaitTime -= deltaTime;
  // A blocked side keeps counting below 0, so it fires on the first frame with room. At 499 balls
  // the player's shot takes the last place and the enemy, checked second, waits.
  if (_playerFireWaitTime < 0.0f && _ballCount < kMaxBallCount && _setup.playerBar != nullptr) {
    if (Ball* ball = RentBall()) {
      ball->GetTransform()->SetPosition(_setup.playerBar->GetTransform()->Position() +
                                        engine::Vector3(0.0f, kFirePositionOffsetY, 0.0f));
      ball->Fire(PlayerType::Player, manager->GetPlayerBarMoveVectorX());
      AddInPlay(*ball);
      // The overdue remainder is dropped: shots land on frame boundaries.
      _playerFireWaitTime = _playerIntervalTime * _playerTimeBoost;
    }
  }

  _enemyFireWaitTime -= deltaTime;
  if (_enemyFireWaitTime < 0.0f && _ballCount < kMaxBallCount && _setup.enemyBar != nullptr) {
    if (Ball* ball = RentBall()) {
      ball->GetTransform()->SetPosition(_setup.enemyBar->GetTransform()->Position() -
                                        engine::Vector3(0.0f, kFirePositionOffsetY, 0.0f));
      ball->Fire(PlayerType::Enemy, manager->GetEnemyBarMoveVectorX());
      AddInPlay(*ball);
      // With an interval of 0.8 s and a boost of 0.5 the next shot falls due after 0.4 s. A failed
      // rent skips this, so the next frame tries again.
      _enemyFireWaitTime = _enemyIntervalTime * _enemyTimeBoost;
    }
  }
}

void BallManager::SweepDeadLine() {
  // One pass: each ball past its dead line is counted out and starts fading; the rest keep
  // their order.
  auto kept = _balls.begin();
  // Compacts in place: for A, B, C with B over the line, A stays, C moves into B's slot and the
  // erase drops the last slot. The write position never passes the ball being read, so no unread
  // entry is lost.
  for (Ball* ball : _balls) {
    if (!ball->IsOverDeadLine()) {
      *kept++ = ball;
      continue;
    }
    _ballCount -= 1;
    ball->_isInPlay = false;
    if (ball->_setup.circleCollider2D != nullptr) ball->_setup.circleCollider2D->SetEnabled(false);
    engine::SpriteRenderer* renderer = ball->_ownSpriteRenderer;
    if (renderer == nullptr) {
      ReturnBall(*ball);
      continue;
    }
    ball->_sweepFadeTween.Kill();
    ball->_sweepFadeTween =
        engine::DOFade(*renderer, 0.0f, kDeadLineFadeTime).SetLink(ball->GetGameObject()).OnComplete([this, ball] {
          // Emptied first, so that KillShotEffects in ReturnBall does not reach the tween whose
          // completion is running.
          ball->_sweepFadeTween = {};
          ReturnBall(*ball);
        });
  }
  _balls.erase(kept, _balls.end());
}

void BallManager::ReturnBall(Ball& ball) {
  if (ball._isPooled || !_ballPool || _ballPool->IsDisposed()) return;
  // Whatever removal was still pending for this shot ends here.
  ball.KillShotEffects();
  _ballPool->Return(&ball);
}

void BallManager::Reset() {
  // Does not go through DeleteBall, which erases from _balls and would break this loop. Balls
  // already fading after the sweep are no longer listed and finish on their own.
  for (Ball* ball : _balls) {
    ball->_isInPlay = false;
    ReturnBall(*ball);
  }
  _balls.clear();
  _ballCount = 0;
}

void BallManager::CreateGateBall(engine::Vector3 firePosition, engine::Vector3 moveVec, float ballSpeed,
                                 PlayerType ballPlayerType) {
  if (_ballCount >= kMaxBallCount) return;
  Ball* ball = RentBall();
  if (ball == nullptr) return;
  ball->Fire(firePosition, moveVec, ballSpeed, ballPlayerType);
  AddInPlay(*ball);
}

void BallManager::DeleteBall(Ball* deleteBall) {
  if (deleteBall == nullptr) return;
  // A ball fading after the sweep is already counted out, so it skips this block and goes back to
  // the pool at once, its fade cut short.
  if (deleteBall->_isInPlay) {
    deleteBall->_isInPlay = false;
    const auto found = std::find(_balls.begin(), _balls.end(), deleteBall);
    if (found != _balls.end()) _balls.erase(found);
    _ballCount -= 1;
  }
  ReturnBall(*deleteBall);
}
