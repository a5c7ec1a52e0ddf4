#pragma once
// One side's wall of hit points behind its paddle. It starts full at the side's barrier level,
// flashes and pulses its "HP: " text on every change, and on reaching 0 breaks for good:
// collider off, text hidden, body fading and growing, and the match told once (the enemy's
// wall gives a clear, the player's a game over).
#include <string>

#include "common/PlayerType.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class Barrier : public engine::Component {
 public:
  struct Setup {
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::TextMesh* hpText = nullptr;
    engine::SpriteRenderer* damageAnimationSprite = nullptr;    //!< inactive at rest
    engine::SpriteRenderer* recoveryAnimationSprite = nullptr;  //!< inactive at rest
    PlayerType playerType = PlayerType::None;
  };
  // Before Awake: the content builds the wall inactive, configures it, then activates it.
  void Configure(const Setup& setup);

  float Hp() const { return _hp; }
  void ReceiveDamage(float damage);
  // Adds the full starting value again; there is no upper limit.
  void RecoveryBarrier();
  // Outline colour of the text from the player's share of both sides' hit points.
  void SetBarrierHpTextColor(float playerHpRate);

  // The outline for a player share (first row whose bound the rate does not exceed).
  static engine::Color HpTextColor(float playerHpRate);

  void Awake() override;

  static constexpr const char* kHpTextPrefix = "HP: ";

 private:
  float GetRecoveryValue() const;
  void ShowChangeHpAnimation(bool isDamage);
  void ShowHpText();

  Setup _setup;
  float _hp = 0.0f;
  engine::Vector3 _baseTextScale;
  engine::Vector3 _baseSpriteScale = engine::Vector3::One();
  std::string _hpTextBuffer;  //!< the last "HP: " text, reused
  engine::Sequence _textAnimation;
  engine::Sequence _damageAnimationSequence;
  engine::Sequence _recoveryAnimationSequence;
};
