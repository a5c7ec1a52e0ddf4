#pragma once
// One ball in play. It belongs to one side at a time, flies a fixed distance per frame (not per
// second), turns away from named wall and block faces, is steered by the paddle it touches
// (which takes it over for its side), damages the opposing barrier during play and reacts to
// gates. Ball objects are pooled by the ball manager and fired many times; everything a shot
// needs is set afresh by Fire, the attack values and the collider radius once per object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/GateType.h"
#include "common/PlayerType.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class BallData;

class Ball final : public engine::Component {
 public:
  // The ball's own tag, by which gates and block hit boxes know it.
  static constexpr std::string_view kBallTag = "Ball";
  // Tags of the objects a ball reacts to.
  static constexpr std::string_view kPlayerBarTag = "PlayerBar";
  static constexpr std::string_view kEnemyBarTag = "EnemyBar";
  static constexpr std::string_view kWallTag = "Wall";
  static constexpr std::string_view kBlockTag = "Block";
  static constexpr std::string_view kPlayerBarrierTag = "PlayerBarrier";
  static constexpr std::string_view kEnemyBarrierTag = "EnemyBarrier";

  // A player ball that a paddle sends back never flies faster than this (units per frame).
  static constexpr float kPlayerMaxBallSpeed = 0.15f;
  // Speed factor each time a paddle takes a ball over from the other side.
  static constexpr float kBarReflectSpeedRate = 1.2f;
  // Seconds a ball made by a multiplying gate stays half transparent (and cannot multiply).
  static constexpr float kSemiTransparentTime = 2.0f;
  static constexpr float kSemiTransparentAlpha = 0.5f;
  // Depth every contact puts the ball at.
  static constexpr float kContactDepth = -1.0f;

  // Template wiring (ball prefab); call before the object wakes.
  struct Setup {
    engine::CircleCollider2D* circleCollider2D = nullptr;
    engine::SpriteRenderer* playerSpriteRenderer = nullptr;  //!< on a child object
    engine::SpriteRenderer* enemySpriteRenderer = nullptr;   //!< on a child object
  };
  void Configure(const Setup& setup);

  // Launch from a paddle; the caller has placed the ball in front of it. barMoveVectorX is the
  // paddle's GetMoveVectorX(), which leans the shot towards where the paddle is heading.
  void Fire(PlayerType ballPlayerType, float barMoveVectorX);
  // Launch a ball made by a multiplying gate: half transparent, unable to multiply, for 2 s.
  void Fire(engine::Vector3 position, engine::Vector3 moveVector, float ballSpeed, PlayerType ballPlayerType);
  // Left the field through the dead line it is flying towards.
  bool IsOverDeadLine() const;
  // A gate the ball entered; ballPlayerType is the ball's own side as the gate saw it.
  void OnHitGate(GateType gateType, int increaseCount, PlayerType ballPlayerType);
  // The ball's step for a contact with no face to turn it: onto the point of the other
  // collider's box nearest to it, at the contact depth. The same step OnTriggerEnter2D takes,
  // and taking it twice changes nothing. A gate takes it for the ball before it acts: a deleting
  // gate switches the ball's collider off and a multiplying gate returns the ball to the pool,
  // and either would keep the ball from hearing the contact when the gate hears it first.
  void StepOntoContact(const engine::Collider2D& other);

  float GetAttack() const;
  engine::Vector3 GetMoveVector() const { return _moveVector; }
  // Starts the block-hit cool-down (BallData.WaitTime seconds).
  void SetWaitTime();
  bool IsWaitCollisionTime() const { return _collisionWaitTime > 0.0f; }
  PlayerType GetPlayerType() const { return _playerType; }

  // Read-outs for tests and tools.
  float BallSpeed() const { return _ballSpeed; }
  // The collider's radius in world units.
  float WorldRadius() const { return _radius * _scaleX; }
  bool IsSemiTransparent() const { return _isSemiTransparent; }
  float CollisionWaitTime() const { return _collisionWaitTime; }
  // In the ball manager's list of balls in play (counted towards the cap).
  bool IsInPlay() const { return _isInPlay; }
  // Idle in the pool.
  bool IsPooled() const { return _isPooled; }
  // Taken out of the game earlier, perhaps in this very physics step: back in the pool (a
  // barrier or a multiplying gate took it), or its collider off (a deleting gate or the
  // dead-line sweep). Contacts found in the same step still reach the other side.
  bool IsRemoved() const;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  // The ball manager and its pool keep the in-play and pooled flags: a ball that receives two
  // removal requests is counted out and returned once.
  friend class BallManager;
  friend class BallPool;

  engine::Vector3 ReflectBar(engine::Vector3 hitPosition, PlayerType ballPlayerType, engine::GameObject* barObject);
  // Lifted off the contact point by the ball's radius along push, at the contact depth.
  void MoveToContact(engine::Vector2 contact, engine::Vector3 push);
  void Increase(const std::vector<float>& angleList, PlayerType ballPlayerType);
  void ChangeBallSprite();
  void SetSideAlpha(float alpha);
  void ResetOwnSprite();
  // Kills what a previous life of this object may have left running.
  void KillShotEffects();

  // What the update and the dead-line sweep read every frame comes first, so that with the
  // component's own fields it spans two cache lines.
  const BallData* _ballData = nullptr;
  engine::Vector3 _moveVector;
  float _ballSpeed = 0.0f;
  float _collisionWaitTime = 0.05f;
  // The step of one frame and the direction and speed it was worked out from.
  float _stepSpeed = 0.0f;
  engine::Vector3 _stepMoveVector;
  engine::Vector3 _step;
  bool _hasStep = false;

  Setup _setup;
  PlayerType _playerType = PlayerType::None;
  float _radius = 0.0f;
  float _scaleX = 1.0f;
  float _playerAttack = 0.0f;
  float _enemyAttack = 0.0f;
  bool _isSemiTransparent = false;

  engine::SpriteRenderer* _ownSpriteRenderer = nullptr;  //!< on the ball object itself; the dead-line sweep fades it
  float _ownSpriteAlpha = 1.0f;                          //!< its alpha as authored, given back by each Fire

  engine::Vector3 _baseScale = engine::Vector3::One();  //!< local scale as created; the pop-in's rest size
  engine::Sequence _popInSequence;
  engine::Sequence _semiTransparentSequence;
  engine::Tween _gateFadeTween;   //!< Delete gate fade; its end removes the ball
  engine::Tween _sweepFadeTween;  //!< dead-line fade, started by the ball manager
  bool _isInPlay = false;
  bool _isPooled = false;
};
