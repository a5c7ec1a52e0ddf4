#pragma once
// One item of the match: pops at a broken block, flies to its side's own barrier, fades out
// there and, if the match is still being played, boosts that side. Item objects are pooled; the
// item does not know its pool, the one who rented it says how to give it back.
#include <functional>

#include "common/ItemType.h"
#include "common/PlayerType.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class SpriteRenderer;
}

class ItemData;

class Item : public engine::Component {
 public:
  struct Setup {
    ItemType itemType = ItemType::None;
    engine::SpriteRenderer* spriteRenderer = nullptr;
  };
  void Configure(const Setup& setup);

  // Starts the flight; level is the 0-based index into the boost list of the item's kind.
  // itemData must outlive the flight (stage records live for the run). returnToPool runs once
  // the item has landed, after its effect.
  void PopAndMoveItem(PlayerType playerType, int level, const ItemData& itemData, std::function<void()> returnToPool);

  ItemType GetItemType() const { return _setup.itemType; }

  // The flight: a pause, then the move to the barrier; the fade ends as the item arrives.
  static constexpr float kPopWaitSeconds = 0.2f;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kFadeDelaySeconds = 0.35f;
  static constexpr float kFadeSeconds = 0.15f;

 private:
  void Land(PlayerType playerType, int level, const ItemData& itemData);
  void BoostBarSpeed(PlayerType playerType, int level, const ItemData& itemData);
  void BoostBarSize(PlayerType playerType, int level, const ItemData& itemData);
  void RecoveryBarrier(PlayerType playerType);
  void BoostRapidFire(PlayerType playerType, int level, const ItemData& itemData);

  Setup _setup;
  engine::Sequence _itemSequence;
  engine::Tween _moveTween;
};
