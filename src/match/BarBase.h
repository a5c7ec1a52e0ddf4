#pragma once
// What both paddles share: moving sideways towards a target through the rigid body's velocity
// (proportional to the distance left, so it eases in), snapping once within StopDistance,
// the width boost of paddle-size items, and the short overlay flash that warns a shot is
// coming. Subclasses only decide where the target is; their Update does its own work first
// and then calls BarBase::Update().
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class BarData;

class BarBase : public engine::Component {
 public:
  struct Setup {
    engine::Rigidbody2D* rigidBody = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;  //!< its size x is the paddle's width
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::SpriteRenderer* barAnimationSprite = nullptr;  //!< telegraph overlay, inactive at rest
  };
  void Configure(const Setup& setup);

  // Replaces the previous factor; items never stack.
  void SetBoostBarSpeed(float boostRate);
  // Always from the starting width, so a second boost replaces the first.
  void SetBoostBarSize(float boostRate);
  float GetMoveVectorX() const { return _moveVector.x; }
  // Current width in world units; the balls turn a hit position into an angle with it.
  float BarWidth() const { return _barWidth; }

  void Start() override;
  void Update() override;

  // The telegraph shows while the side's next shot is this close (seconds, both included).
  static constexpr float kFireAnimationWaitMin = 0.6f;
  static constexpr float kFireAnimationWaitMax = 0.75f;

 protected:
  engine::Vector2 _targetPosition;
  bool _isMove = false;
  bool _canFireAnimation = false;

 private:
  void StartFireAnimation();

  Setup _setup;
  float _barWidth = 0.0f;
  const BarData* _barData = nullptr;
  float _barBaseWidth = 0.0f;
  float _boostSpeed = 1.0f;
  engine::Vector3 _moveVector;
};
