/*
 * Drives a paddle towards _targetPosition.x and plays the overlay that announces a shot.
 * Subclasses set the target, _isMove and _canFireAnimation, then call Update, which turns the
 * distance left into a velocity or stops the paddle. Start must run before a size boost or the
 * overlay, since both work from the width it records.
 */
#include "match/BarBase.h"

#include <cmath>

#include "common/ComponentExtensions.h"
#include "data/BarData.h"
#include "data/DataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UIUtility.h"

namespace {
constexpr float kFireAnimationFadeAlpha = 0.5f;
constexpr float kFireAnimationFadeSeconds = 0.1f;
constexpr float kFireAnimationStartScaleX = 1.15f;
constexpr float kFireAnimationStartScaleY = 1.5f;
// Equal to kFireAnimationWaitMax, so an overlay begun just as that window opens finishes shrinking
// when the shot is due.
constexpr float kFireAnimationShrinkSeconds = 0.75f;
}  // namespace

void BarBase::Configure(const Setup& setup) { _setup = setup; }

void BarBase::SetBoostBarSpeed(float boostRate) { _boostSpeed = boostRate; }

void BarBase::SetBoostBarSize(float boostRate) {
  // A base width of 2 and a rate of 1.5 give 3, however often it is applied. Sprite and collider
  // change together, so the paddle is hit where it is seen.
  const float width = _barBaseWidth * boostRate;
  _setup.spriteRenderer->SetSize({width, _setup.spriteRenderer->Size().y});
  _setup.boxCollider->SetSize({width, _setup.boxCollider->Size().y});
  _barWidth = _setup.spriteRenderer->Size().x;
}

void BarBase::Start() {
  _barBaseWidth = _setup.spriteRenderer->Size().x;
  _barWidth = _barBaseWidth;
  if (DataHolder* data = DataHolder::Instance()) _barData = &data->BarData();
}

void BarBase::Update() {
  if (!_isMove || _barData == nullptr) {
    _setup.rigidBody->SetVelocity(engine::Vector2::Zero());
    return;
  }
  engine::Transform* transform = GetTransform();
  const engine::Vector3 position = transform->Position();
  _moveVector = engine::Vector3(_targetPosition.x - position.x, 0.0f, 0.0f);
  if (std::fabs(_moveVector.x) <= _barData->StopDistance()) {
    transform->SetPosition({_targetPosition.x, position.y, position.z});
    _isMove = false;
    _setup.rigidBody->SetVelocity(engine::Vector2::Zero());
    return;
  }
  _setup.rigidBody->SetVelocity({_moveVector.x * _barData->Speed() * _boostSpeed, 0.0f});
  // Only a moving paddle starts the telegraph; one that fell due at rest waits for movement.
  if (_canFireAnimation && !ComponentExtensions::GetActiveSelf(*_setup.barAnimationSprite)) StartFireAnimation();
}

void BarBase::StartFireAnimation() {
  // A paddle widened from 2 to 3 gives 1.5, so the overlay starts at 1.725 across and settles at
  // 1.5, matching the paddle.
  const float w = _barWidth / _barBaseWidth;
  engine::SpriteRenderer& overlay = *_setup.barAnimationSprite;
  engine::GameObject* overlayObject = overlay.GetGameObject();
  ComponentExtensions::SetActive(overlay, true);
  overlay.SetColor(UIUtility::GetAlphaColor(overlay.GetColor(), 0.0f));
  engine::DOFade(overlay, kFireAnimationFadeAlpha, kFireAnimationFadeSeconds).SetLink(overlayObject);
  engine::Transform& overlayTransform = *overlay.GetTransform();
  overlayTransform.SetLocalScale({w * kFireAnimationStartScaleX, kFireAnimationStartScaleY, 0.0f});
  engine::DOScale(overlayTransform, {w, 1.0f, 0.0f}, kFireAnimationShrinkSeconds)
      .SetLink(overlayObject)
      .OnComplete([this, overlayObject] {
        overlayObject->SetActive(false);
        // Cleared only at the end; until then the active overlay keeps Update from starting a
        // second one.
        _canFireAnimation = false;
      });
}
