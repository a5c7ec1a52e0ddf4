#pragma once
// One block of a stage. It keeps its hit points, shows them as a number and as one of five
// colour steps measured against the stage's strongest block, pulses when hit and plays its
// break animations when it reaches 0. A break is final: later hits are ignored, so a block
// scores and pops an item at most once. Hit points are set by the stage controller on creation
// of the stage (SetMaxHp, SetStageMaxHp) and filled on the stage's first frame (OnStartStage).
#include <array>
#include <vector>

#include "common/PlayerType.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class BlockData;

class Block : public engine::Component {
 public:
  // Template wiring; call before the object wakes (the stage is built through Instantiate).
  struct Setup {
    float baseHp = 0.0f;
    engine::TextMesh* text = nullptr;
    std::vector<engine::BoxCollider2D*> blockHitColliders;  //!< each carries a BlockHit
    engine::SpriteRenderer* baseSpriteRenderer = nullptr;   //!< gives every colour sprite its size
    std::vector<engine::SpriteRenderer*> spriteRenderers;   //!< five steps, [0] strongest-looking
    engine::Animator* blockBreakAnimator = nullptr;         //!< state "Main"; disabled at rest
    engine::Animator* effectBreakAnimator = nullptr;        //!< state "Main"; disabled at rest
  };
  void Configure(const Setup& setup);

  bool IsBreak() const { return _hp <= 0.0f; }
  void SetMaxHp(float hpRate);
  float GetMaxHp() const { return _maxHp; }
  void SetStageMaxHp(float stageMaxHp) { _stageMaxHp = stageMaxHp; }
  // Fills the hit points and resets the look for play.
  void OnStartStage();
  void ReceiveDamage(float damage, PlayerType ballPlayerType);

  // Read-outs for tests and tools.
  float Hp() const { return _hp; }
  float BaseHp() const { return _setup.baseHp; }
  float StageMaxHp() const { return _stageMaxHp; }
  bool IsHitAnimationPlaying() const { return _hitTextAnimation.IsPlaying(); }

  void Awake() override;

  // Lower bounds of the colour steps on a 1..99 scale of the stage's strongest block.
  static constexpr std::array<int, 5> kColorThresholds = {81, 61, 41, 21, 0};
  static constexpr int kColorStepCount = 5;
  static constexpr float kBreakScale = 1.5f;
  static constexpr float kBreakAnimationTime = 0.3f;
  static constexpr float kBreakTextFadeTime = 0.3f;
  static constexpr const char* kBreakStateName = "Main";

 private:
  void SetColor();
  int GetShowSpriteRenderersIndex() const;

  Setup _setup;
  engine::Vector3 _baseScale = engine::Vector3::Zero();
  float _hp = 0.0f;
  engine::Sequence _hitTextAnimation;
  float _maxHp = 0.0f;
  float _stageMaxHp = 0.0f;
  const BlockData* _blockData = nullptr;
};
