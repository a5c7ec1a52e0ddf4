/*
 * Takes a block from filled to broken. SetMaxHp and SetStageMaxHp must run before OnStartStage,
 * which fills _hp; ReceiveDamage then subtracts each hit and either replays the pulse built in
 * Awake or runs the break, reporting score and item to the match manager. Both paths end in
 * SetColor, which turns _hp into the one colour sprite to show. An _hp of 0 doubles as the broken
 * flag.
 */
#include "match/Block.h"

#include <cmath>
#include <cstddef>

#include "audio/Vibration.h"
#include "data/BlockData.h"
#include "data/DataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "match/InGameManager.h"
#include "ui/UIUtility.h"

void Block::Configure(const Setup& setup) { _setup = setup; }

void Block::Awake() {
  if (_setup.baseSpriteRenderer != nullptr) {
    for (engine::SpriteRenderer* renderer : _setup.spriteRenderers)
      renderer->SetSize(_setup.baseSpriteRenderer->Size());
  }
  engine::Transform* transform = GetTransform();
  // The pulse, the break and OnStartStage all scale from this stored value, so none of them builds
  // on a half-finished tween. It is zero until Awake, so OnStartStage must come later or the block
  // would vanish.
  _baseScale = transform->LocalScale();
  if (DataHolder* dataHolder = DataHolder::Instance()) _blockData = &dataHolder->BlockData();

  // Without block data the pulse scales by 1 in no time, so hits still work but show no pulse.
  const float hitScale = _blockData != nullptr ? _blockData->BlockHitScale() : 1.0f;
  const float hitTime = _blockData != nullptr ? _blockData->BlockHitAnimationTime() : 0.0f;
  // Built once, paused and kept alive at its end so every hit can replay it.
  _hitTextAnimation = engine::DOTween::Sequence()
                          .Append(engine::DOScale(*transform, _baseScale * hitScale, hitTime))
                          .Append(engine::DOScale(*transform, _baseScale, hitTime))
                          .SetAutoKill(false)
                          .SetLink(GetGameObject())
                          .Pause();
}

// Changes only the maximum: a base of 20 at rate 1.5 gives 30, which _hp takes over in
// OnStartStage.
void Block::SetMaxHp(float hpRate) { _maxHp = _setup.baseHp * hpRate; }

void Block::OnStartStage() {
  _hp = _maxHp;
  GetTransform()->SetLocalScale(_baseScale);
  SetColor();
  if (_setup.text != nullptr) {
    _setup.text->SetColor(engine::Color::White());
    _setup.text->SetText(UIUtility::ConvertCoinUnit(_hp, true));
  }
  for (engine::BoxCollider2D* collider : _setup.blockHitColliders) collider->SetEnabled(true);
}

void Block::ReceiveDamage(float damage, PlayerType ballPlayerType) {
  // Stands before the hit count, so hits on a broken or not yet filled block neither count nor
  // break it again.
  if (_hp <= 0.0f) return;
  InGameManager* manager = InGameManager::Instance();
  if (manager != nullptr) manager->AddHitCount();
  _hp -= damage;

  // Not "<= 0": an infinite hit on infinite hit points (stages far beyond the tables) leaves
  // NaN, and such a block breaks too, as a barrier does.
  if (!(_hp > 0.0f)) {
    // Overshoot and NaN both become 0 here. A NaN left in _hp would fail the "<= 0" tests of
    // IsBreak and of the guard above, and the block could break repeatedly.
    _hp = 0.0f;
    for (engine::BoxCollider2D* collider : _setup.blockHitColliders) collider->SetEnabled(false);

    // The step-4 sprite is the one SetColor leaves active after a break; hiding its renderer
    // leaves the break animations alone on screen.
    engine::SpriteRenderer* shown = nullptr;
    const auto index = static_cast<std::size_t>(GetShowSpriteRenderersIndex());
    if (index < _setup.spriteRenderers.size()) {
      shown = _setup.spriteRenderers[index];
      shown->SetEnabled(false);
    } else {
      engine::Log::Error("Block: '" + GetGameObject()->Name() + "' needs five colour sprites");
    }

    if (_setup.text != nullptr) {
      _setup.text->SetText("0");
      engine::DOFade(*_setup.text, 0.0f, kBreakTextFadeTime);
    }
    // The pulse drives the same scale as the growth started below, so it has to end first.
    _hitTextAnimation.Kill();
    for (engine::Animator* animator : {_setup.blockBreakAnimator, _setup.effectBreakAnimator}) {
      if (animator == nullptr) continue;
      animator->SetEnabled(true);
      animator->Play(kBreakStateName, 0, 0.0f);
    }
    engine::Transform* transform = GetTransform();
    engine::DOScale(*transform, _baseScale * kBreakScale, kBreakAnimationTime);

    const engine::Vector3 position = transform->Position();
    if (ballPlayerType == PlayerType::Player) {
      if (Vibration* vibration = Vibration::Instance()) vibration->WeakVibration();
      const float halfHeight = shown != nullptr ? shown->Bounds().extents.y : 0.0f;
      // The score is based on the full hit points, not on the last hit's damage, and its text
      // appears at the block's top edge.
      if (manager != nullptr) manager->AddScore(_maxHp, engine::Vector3{position.x, position.y + halfHeight, 0.0f});
    }
    // Outside the player branch: a break by either side asks for an item, but only the player's
    // breaks score.
    if (manager != nullptr) manager->PopItem(position, ballPlayerType);
  } else {
    // A pulse already running plays on: quick hits only update the number.
    if (!_hitTextAnimation.IsPlaying()) _hitTextAnimation.Restart();
    if (_setup.text != nullptr) _setup.text->SetText(UIUtility::ConvertCoinUnit(_hp, true));
  }
  SetColor();
}

int Block::GetShowSpriteRenderersIndex() const {
  // Full hit points give 99 + 1 = 100, capped to 99 for step 0; 50 of 100 gives floor(50.5) = 50,
  // which reaches 41 for step 2; 0 gives 1, the last step. Infinite over infinite is NaN, for
  // which fmin returns 99, so such a block shows step 0.
  const float p = std::fmin(std::floor(_hp / _stageMaxHp * 99.0f + 1.0f), 99.0f);
  for (std::size_t i = 0; i < kColorThresholds.size(); ++i) {
    if (p >= static_cast<float>(kColorThresholds[i])) return static_cast<int>(i);
  }
  return kColorStepCount - 1;
}

void Block::SetColor() {
  const auto index = static_cast<std::size_t>(GetShowSpriteRenderersIndex());
  for (std::size_t i = 0; i < _setup.spriteRenderers.size(); ++i) {
    _setup.spriteRenderers[i]->GetGameObject()->SetActive(i == index);
  }
}
