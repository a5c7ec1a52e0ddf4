/*
 * Keeps one side's wall strength, shows it and ends the match when it runs out. Damage and
 * recovery both change _hp and then share one path that flashes an overlay, refreshes the label
 * and pulses it. A hit that brings _hp to 0 takes another path: label, overlays and collider go
 * off, the wall grows and fades, and the manager is told who won.
 */
#include "match/Barrier.h"

#include "audio/Vibration.h"
#include "common/ComponentExtensions.h"
#include "data/DataHolder.h"
#include "data/StandardSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "match/InGameManager.h"
#include "ui/UIUtility.h"

namespace {
constexpr float kBreakSeconds = 2.0f;
constexpr float kBreakScale = 10.0f;
constexpr float kFlashScale = 1.5f;
constexpr float kFlashSeconds = 0.25f;
constexpr float kTextPulseScale = 1.5f;
constexpr float kTextPulseSeconds = 0.1f;

// One step of the colour ramp. It holds up to and including maxRate, so the rows must stand in
// rising order for the first match to be the right one.
struct HpTextColorRow {
  float maxRate;
  engine::Color color;
};
constexpr float k64 = 64.0f / 255.0f;
constexpr float k92 = 92.0f / 255.0f;
constexpr float k128 = 128.0f / 255.0f;
constexpr float k192 = 192.0f / 255.0f;
// Redder as the player trails, bluer as the player leads; white when even.
constexpr HpTextColorRow kHpTextColors[] = {
    {0.15f, {1.0f, k64, k64, 1.0f}},   {0.25f, {1.0f, k92, k92, 1.0f}},   {0.375f, {1.0f, k128, k128, 1.0f}},
    {0.49f, {1.0f, k192, k192, 1.0f}}, {0.51f, {1.0f, 1.0f, 1.0f, 0.5f}}, {0.625f, {k192, k192, 1.0f, 1.0f}},
    {0.75f, {k128, k128, 1.0f, 1.0f}}, {0.85f, {k92, k92, 1.0f, 1.0f}},
};
constexpr engine::Color kHpTextColorAbove{k64, k64, 1.0f, 1.0f};
}  // namespace

void Barrier::Configure(const Setup& setup) { _setup = setup; }

// Configure must have run, since the label and sprite are read here. The scales stored are the
// rest sizes that later animations start from or return to.
void Barrier::Awake() {
  _hp = _hp + GetRecoveryValue();
  ShowHpText();
  _baseTextScale = _setup.hpText->GetTransform()->LocalScale();
  _baseSpriteScale = _setup.spriteRenderer->GetTransform()->LocalScale();
}

// The same amount serves as the addition at the start and as each later recovery. Without a
// DataHolder it is 0 and leaves _hp as it was.
float Barrier::GetRecoveryValue() const {
  const DataHolder* data = DataHolder::Instance();
  if (data == nullptr) return 0.0f;
  if (_setup.playerType == PlayerType::Player) return data->GetBarrier(StandardSaveData::LoadBarrierLevel());
  return data->GetBarrier(data->GetStageData().BarrierLevel());
}

void Barrier::ReceiveDamage(float damage) {
  // A broken wall takes no more hits, so it ends the match only once.
  if (_hp <= 0.0f) return;
  // A hit of 0 does not vibrate but still plays the damage flash below.
  if (damage != 0.0f) {
    if (Vibration* vibration = Vibration::Instance()) vibration->MiddleVibration();
  }
  _hp = _hp - damage;
  if (_hp > 0.0f) {
    ShowChangeHpAnimation(true);
    return;
  }
  // Excess damage is cut off: 3 left minus 5 gives -2, stored as 0, and the check at the top turns
  // further hits away.
  _hp = 0.0f;
  ComponentExtensions::SetActive(*_setup.hpText, false);
  engine::GameObject* body = _setup.spriteRenderer->GetGameObject();
  engine::DOFade(*_setup.spriteRenderer, 0.0f, kBreakSeconds).SetLink(body);
  engine::DOScale(*_setup.spriteRenderer->GetTransform(), _baseSpriteScale * kBreakScale, kBreakSeconds).SetLink(body);
  _setup.boxCollider->SetEnabled(false);
  ComponentExtensions::SetActive(*_setup.damageAnimationSprite, false);
  ComponentExtensions::SetActive(*_setup.recoveryAnimationSprite, false);
  InGameManager* manager = InGameManager::Instance();
  if (manager == nullptr) return;
  // The manager is told last, so the wall is already breaking when the match ends; without a
  // manager the break still plays.
  if (_setup.playerType != PlayerType::Player) {
    manager->GameClear();
  } else {
    manager->GameOver();
  }
}

void Barrier::RecoveryBarrier() {
  _hp = _hp + GetRecoveryValue();
  ShowChangeHpAnimation(false);
}

void Barrier::ShowChangeHpAnimation(bool isDamage) {
  if (_hp <= 0.0f) return;
  engine::SpriteRenderer& overlay = isDamage ? *_setup.damageAnimationSprite : *_setup.recoveryAnimationSprite;
  engine::Sequence& slot = isDamage ? _damageAnimationSequence : _recoveryAnimationSequence;
  // Flashes never overlap: a new one hides both overlays first.
  ComponentExtensions::SetActive(*_setup.damageAnimationSprite, false);
  ComponentExtensions::SetActive(*_setup.recoveryAnimationSprite, false);
  // Only the flash of the same kind is killed. The other's overlay is already hidden, and its
  // completion merely hides it again.
  slot.Kill();

  engine::GameObject* overlayObject = overlay.GetGameObject();
  engine::Transform& overlayTransform = *overlay.GetTransform();
  // A killed flash leaves its overlay partly grown and faded, so scale and alpha are put back
  // before the new one starts.
  overlayTransform.SetLocalScale(_baseSpriteScale);
  overlay.SetColor(UIUtility::GetAlphaColor(overlay.GetColor(), 1.0f));
  overlayObject->SetActive(true);
  slot = engine::DOTween::Sequence()
             .Append(engine::DOScale(overlayTransform, {kFlashScale, kFlashScale, 0.0f}, kFlashSeconds))
             .Join(engine::DOFade(overlay, 0.0f, kFlashSeconds))
             .OnComplete([overlayObject] { overlayObject->SetActive(false); })
             .SetLink(overlayObject);

  ShowHpText();
  _textAnimation.Kill();
  engine::Transform& textTransform = *_setup.hpText->GetTransform();
  // Both targets come from the stored rest scale, not the current one, so hits in quick succession
  // cannot make the label grow further and further.
  _textAnimation = engine::DOTween::Sequence()
                       .Append(engine::DOScale(textTransform, _baseTextScale * kTextPulseScale, kTextPulseSeconds))
                       .Append(engine::DOScale(textTransform, _baseTextScale, kTextPulseSeconds))
                       .SetLink(_setup.hpText->GetGameObject());
}

void Barrier::ShowHpText() {
  // Every hit lands here: build in the reused buffer and hand the label a copy only when the
  // shown digits change (they are cut to three, so many hits leave them as they were).
  _hpTextBuffer.assign(kHpTextPrefix);
  UIUtility::AppendCoinUnit(_hp, false, _hpTextBuffer);
  if (_setup.hpText->Text() != _hpTextBuffer) _setup.hpText->SetText(_hpTextBuffer);
}

// A rate of 0.3 passes the rows for 0.15 and 0.25 and takes the one for 0.375; 0.5 lands on white
// at half alpha; above 0.85 no row matches and the final colour applies.
engine::Color Barrier::HpTextColor(float playerHpRate) {
  for (const HpTextColorRow& row : kHpTextColors) {
    if (playerHpRate <= row.maxRate) return row.color;
  }
  return kHpTextColorAbove;
}

void Barrier::SetBarrierHpTextColor(float playerHpRate) { _setup.hpText->SetOutlineColor(HpTextColor(playerHpRate)); }
