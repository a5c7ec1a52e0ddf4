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

void Gate::Configure(const Setup& setup) {
  _increaseCount = setup.increaseCount;
  _increaseRateText = setup.increaseRateText;
  _isMoveGate = setup.isMoveGate;
  _moveTime = setup.moveTime;
  _moveWidthRate = setup.moveWidthRate;
  _isRightMove = setup.isRightMove;
  _gateType = setup.gateType;
  _wall = setup.wall;
  _spriteRenderer = setup.spriteRenderer;
}

void Gate::Start() {
  switch (_gateType) {
    case GateType::ReflectBlock:
      if (_increaseRateText != nullptr) _increaseRateText->SetText("");
      if (_wall != nullptr) _wall->SetActive(true);
      break;
    case GateType::Delete:
      if (_increaseRateText != nullptr) _increaseRateText->SetText("");
      break;
    case GateType::Increase:
      if (_increaseRateText != nullptr) _increaseRateText->SetText("×" + std::to_string(_increaseCount));
      break;
    case GateType::None:
      break;
  }

  if (DataHolder* holder = DataHolder::Instance()) _gateData = &holder->GateData();
  if (!_isMoveGate || _gateData == nullptr) return;

  const float halfWidth = _spriteRenderer != nullptr ? _spriteRenderer->Bounds().extents.x : 0.0f;
  const float span = _gateData->StageSizeX() * _moveWidthRate;
  float centre = 0.0f;
  if (engine::Transform* parent = GetTransform()->Parent()) {
    if (const StageController* stage = parent->GetGameObject()->GetComponentInParent<StageController>(true)) {
      centre = stage->GetTransform()->LocalPosition().x;
    }
  }
  // The gate's edges touch the ends of the span.
  _leftEnd = centre - span / 2.0f + halfWidth;
  _rightEnd = centre + span / 2.0f - halfWidth;
  const float x = GetTransform()->LocalPosition().x;

  // The first leg is paced at span per _moveTime; the endless legs take _moveTime each.
  float firstTarget = _rightEnd;
  float firstDuration = _moveTime * (_rightEnd - x) / span;
  float loopEnd = _leftEnd;
  if (!_isRightMove) {
    firstTarget = _leftEnd;
    firstDuration = _moveTime * (x - _leftEnd) / span;
    loopEnd = _rightEnd;
  }
  _moveTween = engine::DOMoveX(*GetTransform(), firstTarget, firstDuration)
                   .SetEase(engine::Ease::InOutCubic)
                   .SetLink(GetGameObject())
                   .OnComplete([this, loopEnd] { MoveLoopGate(loopEnd); });
}

void Gate::MoveLoopGate(float endValue) {
  _moveTween = engine::DOMoveX(*GetTransform(), endValue, _moveTime)
                   .SetEase(engine::Ease::InOutCubic)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetLink(GetGameObject());
}

void Gate::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* object = other.GetGameObject();
  if (!object->CompareTag(Ball::kBallTag)) return;
  if (Ball* ball = object->GetComponent<Ball>()) ball->OnHitGate(_gateType, _increaseCount, ball->GetPlayerType());
}
