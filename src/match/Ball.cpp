#include "match/Ball.h"

#include <algorithm>
#include <cmath>

#include "data/BallData.h"
#include "data/DataHolder.h"
#include "data/GateData.h"
#include "data/StandardSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "match/BarBase.h"
#include "match/InGameManager.h"

namespace {

// Pop-in of a paddle shot: overshoot, then settle.
constexpr float kPopInScale = 1.25f;
constexpr float kPopInGrowTime = 0.15f;
constexpr float kPopInSettleTime = 0.1f;
// Below this length a direction has none (the engine's normalisation threshold).
constexpr float kMinDirectionLength = 1e-5f;

// The rotation is two-dimensional, so z is carried over by hand.
engine::Vector3 RotateZ(engine::Vector3 v, float degrees) {
  engine::Vector3 rotated(engine::Rotate(v.XY(), degrees));
  rotated.z = v.z;
  return rotated;
}

}  // namespace

void Ball::Configure(const Setup& setup) {
  _setup = setup;
  // A ball built outside Instantiate has woken before it was wired.
  if (_setup.circleCollider2D != nullptr) _radius = _setup.circleCollider2D->Radius();
}

void Ball::Awake() {
  _radius = _setup.circleCollider2D != nullptr ? _setup.circleCollider2D->Radius() : 0.0f;
  // Taken before any pop-in touches the scale. Both Fire overloads return to this value, and
  // _scaleX keeps the contact offset independent of a running pop-in.
  _baseScale = GetTransform()->LocalScale();
  _scaleX = _baseScale.x;
  _ownSpriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (_ownSpriteRenderer != nullptr) _ownSpriteAlpha = _ownSpriteRenderer->Alpha();
  if (DataHolder* holder = DataHolder::Instance()) {
    _ballData = &holder->BallData();
    // Attack values for both sides are loaded up front, since a paddle can hand the ball to the
    // other side in mid-flight.
    _playerAttack = holder->GetAttack(StandardSaveData::LoadAttackLevel());
    // The stage must exist before the first ball is made: its enemy level sets the attack.
    if (InGameManager* manager = InGameManager::Instance()) {
      _enemyAttack = holder->GetAttack(manager->GetEnemyAttackLevel());
    }
  }
}

// The sprites sit on separate objects, and only the one matching _playerType stays active. Call
// this after each change of _playerType, or the ball shows the wrong side.
void Ball::ChangeBallSprite() {
  if (_setup.playerSpriteRenderer != nullptr)
    _setup.playerSpriteRenderer->GetGameObject()->SetActive(_playerType == PlayerType::Player);
  if (_setup.enemySpriteRenderer != nullptr)
    _setup.enemySpriteRenderer->GetGameObject()->SetActive(_playerType == PlayerType::Enemy);
}

// Both sides get the same alpha, so a ball that changes sides while semi-transparent keeps its
// look.
void Ball::SetSideAlpha(float alpha) {
  if (_setup.playerSpriteRenderer != nullptr) _setup.playerSpriteRenderer->SetAlpha(alpha);
  if (_setup.enemySpriteRenderer != nullptr) _setup.enemySpriteRenderer->SetAlpha(alpha);
}

void Ball::ResetOwnSprite() {
  // The dead-line sweep faded it out in an earlier life of this object.
  if (_ownSpriteRenderer != nullptr) _ownSpriteRenderer->SetAlpha(_ownSpriteAlpha);
}

// Runs first in both Fire overloads. A tween left from the previous shot would otherwise go on
// writing scale or alpha over the new values, or its completion callback would act on the new
// shot.
void Ball::KillShotEffects() {
  _popInSequence.Kill();
  _semiTransparentSequence.Kill();
  _gateFadeTween.Kill();
  _sweepFadeTween.Kill();
}

// A shot from a paddle. The position is left alone, so the caller places the ball. The lean grows
// with the paddle's horizontal movement: half of FireAngleMaxMoveVector gives half of
// FireAngleMax, and anything beyond the full value is held at FireAngleMax.
void Ball::Fire(PlayerType ballPlayerType, float barMoveVectorX) {
  KillShotEffects();
  _playerType = ballPlayerType;
  const float lean =
      _ballData->FireAngleMax() * std::min(std::fabs(barMoveVectorX) / _ballData->FireAngleMaxMoveVector(), 1.0f);
  if (_playerType == PlayerType::Player) {
    _moveVector = RotateZ(engine::Vector3(0.0f, 1.0f, 0.0f), barMoveVectorX >= 0.0f ? -lean : lean);
  } else if (_playerType == PlayerType::Enemy) {
    // The signs are opposite to the player's because the base vector points down; for the same
    // paddle movement both sides lean towards the same side of the screen.
    _moveVector = RotateZ(engine::Vector3(0.0f, -1.0f, 0.0f), barMoveVectorX >= 0.0f ? lean : -lean);
  } else {
    engine::Log::Debug("_playerTypeが不正なボールです");
  }
  ChangeBallSprite();
  if (_setup.circleCollider2D != nullptr) _setup.circleCollider2D->SetEnabled(true);
  _collisionWaitTime = 0.0f;
  _ballSpeed = _ballData->Speed();
  SetSideAlpha(1.0f);
  ResetOwnSprite();
  _isSemiTransparent = false;

  // The rest size is the size the ball was made with, so a pop-in cut short by an early
  // removal cannot leave the next shot smaller.
  engine::Transform& transform = *GetTransform();
  const engine::Vector3 scale = _baseScale;
  // Grows from nothing to 1.25 times the rest size in 0.15 seconds, then settles in 0.1. A rest
  // scale of 0.4 peaks at 0.5.
  transform.SetLocalScale(engine::Vector3::Zero());
  _popInSequence = engine::DOTween::Sequence()
                       .Append(engine::DOScale(transform, scale * kPopInScale, kPopInGrowTime))
                       .Append(engine::DOScale(transform, scale, kPopInSettleTime))
                       .SetLink(GetGameObject());
}

// A ball made by a gate. It takes over position, direction and speed from the caller and starts
// semi-transparent. Until that interval ends, OnHitGate does not let an Increase gate multiply it,
// so a fresh ball cannot multiply again while still inside the gate.
void Ball::Fire(engine::Vector3 position, engine::Vector3 moveVector, float ballSpeed, PlayerType ballPlayerType) {
  KillShotEffects();
  // Gate balls keep their size; only a pop-in of an earlier shot that was cut short is undone.
  GetTransform()->SetLocalScale(_baseScale);
  GetTransform()->SetPosition(position);
  _playerType = ballPlayerType;
  ChangeBallSprite();
  _collisionWaitTime = 0.0f;
  _ballSpeed = ballSpeed;
  _moveVector = moveVector;
  if (_setup.circleCollider2D != nullptr) _setup.circleCollider2D->SetEnabled(true);
  _isSemiTransparent = true;
  SetSideAlpha(kSemiTransparentAlpha);
  ResetOwnSprite();
  _semiTransparentSequence = engine::DOTween::Sequence()
                                 .AppendInterval(kSemiTransparentTime)
                                 .OnComplete([this] {
                                   _isSemiTransparent = false;
                                   SetSideAlpha(1.0f);
                                 })
                                 .SetLink(GetGameObject());
}

// Only the line the ball is flying towards counts. A ball below the bottom line but moving up is
// not over it, and one with no vertical movement is never over either.
bool Ball::IsOverDeadLine() const {
  const float y = GetTransform()->LocalPosition().y;
  if (_moveVector.y < 0.0f && y < _ballData->DeadLineBottom()) return true;
  if (_moveVector.y > 0.0f && y > _ballData->DeadLineTop()) return true;
  return false;
}

// A disabled collider already counts as removed: a Delete gate switches it off at once, while the
// ball goes back through DeleteBall only after its fade.
bool Ball::IsRemoved() const {
  return _isPooled || (_setup.circleCollider2D != nullptr && !_setup.circleCollider2D->Enabled());
}

// Follows the current side, so a returned ball hits with the attack of the side that returned it.
float Ball::GetAttack() const { return _playerType == PlayerType::Player ? _playerAttack : _enemyAttack; }

// Update counts this down and stops it at exactly zero; both Fire overloads clear it.
void Ball::SetWaitTime() { _collisionWaitTime = _ballData->WaitTime(); }

void Ball::Update() {
  if (_collisionWaitTime > 0.0f) {
    _collisionWaitTime -= engine::Time::DeltaTime();
    if (_collisionWaitTime <= 0.0f) _collisionWaitTime = 0.0f;
  }
  // A fixed distance per frame: the pace follows the frame rate by design. The step depends on
  // the direction and the speed alone, which change only at contacts, so it is worked out
  // again (a square root and three divisions) only when one of them has.
  if (!engine::SameBits(_stepMoveVector, _moveVector) || !engine::SameBits(_stepSpeed, _ballSpeed)) {
    _stepMoveVector = _moveVector;
    _stepSpeed = _ballSpeed;
    const float length = _moveVector.Magnitude();
    _hasStep = length > kMinDirectionLength;
    _step = _hasStep ? _moveVector / length * _ballSpeed : engine::Vector3::Zero();
  }
  if (_hasStep) GetTransform()->Translate(_step);
}

void Ball::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::Transform& transform = *GetTransform();
  // Measured before any branch runs, from where the ball is at the moment of contact.
  const engine::Vector2 contact = other.ClosestPointOnBounds(transform.Position().XY());
  engine::Vector3 push;
  const engine::GameObject& otherObject = *other.GetGameObject();

  if (otherObject.CompareTag(kWallTag) || otherObject.CompareTag(kBlockTag)) {
    // A face sends the ball away in a fixed direction, whichever way it was flying.
    const std::string& face = otherObject.Name();
    // The sign is forced rather than flipped. An x of -0.6 becomes 0.6, and a second touch of the
    // same face leaves it at 0.6, where a plain negation would send the ball back into the
    // surface.
    if (face == "Left") {
      _moveVector.x = std::fabs(_moveVector.x);
      push = {1.0f, 0.0f, 0.0f};
    } else if (face == "Right") {
      _moveVector.x = -std::fabs(_moveVector.x);
      push = {-1.0f, 0.0f, 0.0f};
    } else if (face == "Top") {
      _moveVector.y = -std::fabs(_moveVector.y);
      push = {0.0f, -1.0f, 0.0f};
    } else if (face == "Bottom") {
      _moveVector.y = std::fabs(_moveVector.y);
      push = {0.0f, 1.0f, 0.0f};
    }
  } else if (otherObject.CompareTag(kPlayerBarTag)) {
    // The side passed is the paddle's, not the ball's: it becomes the ball's new side.
    push = ReflectBar({contact.x, contact.y, kContactDepth}, PlayerType::Player, other.GetGameObject());
  } else if (otherObject.CompareTag(kEnemyBarTag)) {
    push = ReflectBar({contact.x, contact.y, kContactDepth}, PlayerType::Enemy, other.GetGameObject());
  } else if (InGameManager* manager = InGameManager::Instance();
             manager != nullptr && manager->State() == GameState::Play) {
    // A barrier is hurt only by the opposing side's balls and only during Play, whereas walls,
    // blocks and paddles reflect in every state. The damage is dealt before the ball is given up.
    if (otherObject.CompareTag(kPlayerBarrierTag) && _playerType == PlayerType::Enemy) {
      manager->PlayerBarrierDamage(_enemyAttack);
      manager->DeleteBall(this);
    } else if (otherObject.CompareTag(kEnemyBarrierTag) && _playerType == PlayerType::Player) {
      manager->EnemyBarrierDamage(_playerAttack);
      manager->DeleteBall(this);
    }
  }
  // Lifted off the surface by its own radius on the side it now travels to.
  MoveToContact(contact, push);
}

void Ball::MoveToContact(engine::Vector2 contact, engine::Vector3 push) {
  // The offset is the radius in world size. With radius 0.5, scale 0.4 and an upward push, the
  // centre lands 0.2 above the contact. A zero push puts the centre on the contact point itself.
  GetTransform()->SetPosition(engine::Vector3(contact.x, contact.y, kContactDepth) + push * (_radius * _scaleX));
}

void Ball::StepOntoContact(const engine::Collider2D& other) {
  // A ball already back in the pool (removed earlier in the same physics step) is gone.
  if (_isPooled) return;
  MoveToContact(other.ClosestPointOnBounds(GetTransform()->Position().XY()), engine::Vector3::Zero());
}

void Ball::OnHitGate(GateType gateType, int increaseCount, PlayerType ballPlayerType) {
  // A ball already back in the pool (removed earlier in the same physics step) is gone.
  if (_isPooled) return;
  switch (gateType) {
    case GateType::Delete: {
      // Switched off before the fade so that IsRemoved reports the ball gone at once. Update does
      // not look at the collider, so the ball keeps flying while it fades.
      if (_setup.circleCollider2D != nullptr) _setup.circleCollider2D->SetEnabled(false);
      engine::SpriteRenderer* side =
          _playerType == PlayerType::Player ? _setup.playerSpriteRenderer : _setup.enemySpriteRenderer;
      _gateFadeTween.Kill();
      // With no sprite to fade, the ball is deleted immediately.
      if (side == nullptr) {
        if (InGameManager* manager = InGameManager::Instance()) manager->DeleteBall(this);
        return;
      }
      _gateFadeTween = engine::DOFade(*side, 0.0f, _ballData->BallFadeOutTimePassingGate())
                           .SetLink(GetGameObject())
                           .OnComplete([this] {
                             // The finished tween's handle is dropped before DeleteBall, so the
                             // ball is handed over with no gate fade recorded.
                             _gateFadeTween = {};
                             if (InGameManager* manager = InGameManager::Instance()) manager->DeleteBall(this);
                           });
      break;
    }
    case GateType::Increase:
      if (!_isSemiTransparent) {
        if (DataHolder* holder = DataHolder::Instance()) {
          Increase(holder->GateData().CreateAngleList(increaseCount), ballPlayerType);
        }
      }
      break;
    case GateType::ReflectBlock:
    case GateType::None:
      break;
  }
}

// Replaces this ball with one per angle, each turned from the current direction and keeping the
// current speed. Angles of -10, 0 and 10 give three balls in place of one; an empty list just
// removes the ball. Outside Play nothing happens and the ball survives.
void Ball::Increase(const std::vector<float>& angleList, PlayerType ballPlayerType) {
  InGameManager* manager = InGameManager::Instance();
  if (manager == nullptr || manager->State() != GameState::Play) return;
  const engine::Vector3 position = GetTransform()->Position();
  for (const float angle : angleList) {
    manager->CreateGateBall(position, RotateZ(_moveVector, angle), _ballSpeed, ballPlayerType);
  }
  // Deleted last, because the loop reads this ball's direction and speed.
  manager->DeleteBall(this);
}

// Sets a new direction from where the paddle was hit; the incoming direction plays no part.
// Returns the way the caller must push the ball off the paddle. Without a BarBase it returns zero
// and leaves direction, side and speed as they were.
engine::Vector3 Ball::ReflectBar(engine::Vector3 hitPosition, PlayerType ballPlayerType,
                                 engine::GameObject* barObject) {
  const BarBase* bar = barObject != nullptr ? barObject->GetComponent<BarBase>() : nullptr;
  if (bar == nullptr) return engine::Vector3::Zero();
  const float barX = bar->GetTransform()->Position().x;
  const float dx = hitPosition.x - barX;
  const float halfWidth = bar->BarWidth() * 0.5f;
  const float reflectAngle = _ballData->BarReflectBallRadius();
  // Straight back at the paddle's centre, the full angle at its edge; not clamped.
  const float lean =
      GetTransform()->Position().x >= barX ? reflectAngle * dx / halfWidth : -reflectAngle * std::fabs(dx) / halfWidth;
  if (ballPlayerType == PlayerType::Player) {
    _moveVector = RotateZ(engine::Vector3(0.0f, 1.0f, 0.0f), -lean);
    // Only a change of sides speeds the ball up, so this test must come before _playerType is
    // overwritten. A ball touching its own side's paddle keeps its speed.
    if (_playerType == PlayerType::Enemy) {
      _ballSpeed *= kBarReflectSpeedRate;
      if (_ballSpeed >= kPlayerMaxBallSpeed) _ballSpeed = kPlayerMaxBallSpeed;
    }
    _playerType = PlayerType::Player;
    ChangeBallSprite();
    return {0.0f, 1.0f, 0.0f};
  }
  if (ballPlayerType == PlayerType::Enemy) {
    _moveVector = RotateZ(engine::Vector3(0.0f, -1.0f, 0.0f), lean);
    // No cap on the way to the player: the enemy's returns may grow ever faster.
    if (_playerType == PlayerType::Player) _ballSpeed *= kBarReflectSpeedRate;
    _playerType = PlayerType::Enemy;
    ChangeBallSprite();
    return {0.0f, -1.0f, 0.0f};
  }
  return engine::Vector3::Zero();
}
