/*
 * Start sets the label and wall for the gate's type and, for a moving gate, begins the slide: one
 * leg from where the gate stands to one end, whose completion hands over to MoveLoopGate for the
 * endless travel between both ends. Balls entering the trigger are passed the gate's type and
 * count and carry out the effect themselves.
 */
#include "match/Gate.h"

#include <string>

#include "data/DataHolder.h"
#include "data/GateData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TransformTweens.h"
#include "match/Ball.h"
#include "match/StageController.h"

void Gate::Configure(const Setup& setup) { _setup = setup; }

void Gate::Start() {
  switch (_setup.gateType) {
    case GateType::ReflectBlock:
      if (_setup.increaseRateText != nullptr) _setup.increaseRateText->SetText("");
      if (_setup.wall != nullptr) _setup.wall->SetActive(true);
      break;
    case GateType::Delete:
      if (_setup.increaseRateText != nullptr) _setup.increaseRateText->SetText("");
      break;
    case GateType::Increase:
      if (_setup.increaseRateText != nullptr)
        _setup.increaseRateText->SetText("×" + std::to_string(_setup.increaseCount));
      break;
    case GateType::None:
      break;
  }

  if (DataHolder* holder = DataHolder::Instance()) _gateData = &holder->GateData();
  // A fixed gate, or one without gate data, stops here: its ends stay 0 and it has no tween.
  if (!_setup.isMoveGate || _gateData == nullptr) return;

  const float halfWidth = _setup.spriteRenderer != nullptr ? _setup.spriteRenderer->Bounds().extents.x : 0.0f;
  const float span = _gateData->StageSizeX() * _setup.moveWidthRate;
  // The slide is centred on the stage's x, or on 0 when no stage controller is found above the
  // gate.
  float centre = 0.0f;
  if (engine::Transform* parent = GetTransform()->Parent()) {
    if (const StageController* stage = parent->GetGameObject()->GetComponentInParent<StageController>(true)) {
      centre = stage->GetTransform()->LocalPosition().x;
    }
  }
  // The gate's edges touch the ends of the span.
  _leftEnd = centre - span / 2.0f + halfWidth;
  // With centre 0, a span of 6 and a half width of 1, the gate's middle travels from -2 to 2.
  _rightEnd = centre + span / 2.0f - halfWidth;
  const float x = GetTransform()->LocalPosition().x;

  // The first leg is paced at span per moveTime; the endless legs take moveTime each.
  float firstTarget = _rightEnd;
  // In that example, with a moveTime of 3, a gate starting at 0 needs 3 * 2 / 6 = 1 second to
  // reach the right end. The shorter way gets a shorter time, so the first leg does not crawl.
  float firstDuration = _setup.moveTime * (_rightEnd - x) / span;
  float loopEnd = _leftEnd;
  if (!_setup.isRightMove) {
    firstTarget = _leftEnd;
    firstDuration = _setup.moveTime * (x - _leftEnd) / span;
    loopEnd = _rightEnd;
  }
  _moveTween = engine::DOMoveX(*GetTransform(), firstTarget, firstDuration)
                   .SetEase(engine::Ease::InOutCubic)
                   .SetLink(GetGameObject())
                   .OnComplete([this, loopEnd] { MoveLoopGate(loopEnd); });
}

// Yoyo swings between the position at the start of the tween and endValue, so the gate must
// already stand at the opposite end when this is called. The -1 repeats without end.
void Gate::MoveLoopGate(float endValue) {
  _moveTween = engine::DOMoveX(*GetTransform(), endValue, _setup.moveTime)
                   .SetEase(engine::Ease::InOutCubic)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetLink(GetGameObject());
}

void Gate::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* object = other.GetGameObject();
  if (!object->CompareTag(Ball::kBallTag)) return;
  Ball* ball = object->GetComponent<Ball>();
  if (ball == nullptr) return;
  // The ball's own contact step first, whichever of the two hears the contact first: the new
  // balls of a multiplying gate start where that step puts it.
  if (const auto* collider = GetComponent<engine::Collider2D>()) ball->StepOntoContact(*collider);
  // The ball's own side is handed on, so balls made by the gate can belong to the same player.
  ball->OnHitGate(_setup.gateType, _setup.increaseCount, ball->GetPlayerType());
}
