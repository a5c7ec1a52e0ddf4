#pragma once
// A gate of a stage: a trigger that multiplies, removes or turns back the balls entering it
// (the ball decides what applies in which match state), with its "×n" label, and optionally
// sliding left and right across the field without end.
#include "common/GateType.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class GateData;

class Gate : public engine::Component {
 public:
  // Stage template wiring.
  struct Setup {
    int increaseCount = 0;
    engine::TextMesh* increaseRateText = nullptr;  //!< the label; may be absent
    bool isMoveGate = false;
    float moveTime = 0.0f;       //!< seconds for one slide from end to end
    float moveWidthRate = 1.0f;  //!< share of the field width the slide may use
    bool isRightMove = true;     //!< the first slide goes right
    GateType gateType = GateType::None;
    engine::GameObject* wall = nullptr;                //!< the reflecting wall; may be absent
    engine::SpriteRenderer* spriteRenderer = nullptr;  //!< its bounds width limits the slide
  };
  void Configure(const Setup& setup);

  GateType GetGateType() const { return _setup.gateType; }
  int IncreaseCount() const { return _setup.increaseCount; }
  // The slide's ends in world x, known from the first frame of a sliding gate.
  float LeftEnd() const { return _leftEnd; }
  float RightEnd() const { return _rightEnd; }
  // The running slide tween (first leg, then the endless one).
  engine::Tween MoveTween() const { return _moveTween; }

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void MoveLoopGate(float endValue);

  Setup _setup;
  const GateData* _gateData = nullptr;

  float _leftEnd = 0.0f;
  float _rightEnd = 0.0f;
  engine::Tween _moveTween;
};
