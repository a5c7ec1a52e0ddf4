/*
 * Runs an item's flight as a tween sequence and applies its effect at the end. PopAndMoveItem
 * builds the sequence; its completion calls Land, which picks the boost by the configured item
 * type and passes it to the match manager, and then gives the item back through the caller's
 * callback. Configure has to come first, because the flight uses the sprite renderer and Land the
 * item type. The two tween handles are kept between flights, so that a reused item can stop what
 * its last flight left behind.
 */
#include "match/Item.h"

#include <utility>

#include "audio/Vibration.h"
#include "common/GameState.h"
#include "data/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "match/InGameManager.h"
#include "ui/UIUtility.h"

namespace {

// The boost of one kind for one side: the level-th factor of the kind's list, none past its end.
bool TryRate(const std::vector<float>& rateList, int level, float& rate) {
  // The sign is tested before the cast, as a negative level would turn into a huge index. With
  // three factors, levels 0 to 2 succeed; level 3 returns false and leaves rate untouched, so the
  // caller applies no boost.
  if (level < 0 || level >= static_cast<int>(rateList.size())) return false;
  rate = rateList[static_cast<std::size_t>(level)];
  return true;
}

}  // namespace

void Item::Configure(const Setup& setup) { _setup = setup; }

void Item::PopAndMoveItem(PlayerType playerType, int level, const ItemData& itemData,
                          std::function<void()> returnToPool) {
  // Both handles may still refer to the previous flight of this pooled object. They are stopped
  // before new ones are stored, so two flights never drive the same transform and colour.
  _itemSequence.Kill();
  _moveTween.Kill();
  // The last flight ended with the sprite faded to alpha 0; without this reset a reused item would
  // fly unseen.
  _setup.spriteRenderer->SetColor(UIUtility::GetAlphaColor(_setup.spriteRenderer->GetColor(), 1.0f));
  engine::Transform* transform = GetTransform();
  const ItemData* data = &itemData;
  // The steps add up to 0.2 + 0.35 + 0.15 = 0.7 s, and the move, started at 0.2 s and lasting 0.5
  // s, ends at 0.7 s too. Changing one of the constants means adjusting the others to keep fade
  // and arrival together.
  _itemSequence = engine::DOTween::Sequence()
                      .AppendInterval(kPopWaitSeconds)
                      .AppendCallback([this, transform, playerType] {
                        // The manager and the barrier position are read when the pause ends, not
                        // when the item pops. With no manager the item stays where it is, but the
                        // fade and the completion still run, so it is still returned.
                        InGameManager* manager = InGameManager::Instance();
                        if (manager == nullptr) return;
                        const engine::Vector3 barrier = playerType == PlayerType::Player
                                                            ? manager->GetPlayerBarrierPosition()
                                                            : manager->GetEnemyBarrierPosition();
                        // Runs beside the sequence, not inside it.
                        _moveTween = engine::DOMove(*transform, barrier, kMoveSeconds).SetLink(GetGameObject());
                      })
                      .AppendInterval(kFadeDelaySeconds)
                      .Append(engine::DOFade(*_setup.spriteRenderer, 0.0f, kFadeSeconds))
                      .SetLink(GetGameObject())
                      .OnComplete([this, playerType, level, data, returnToPool = std::move(returnToPool)] {
                        // The move was started a frame into the sequence and may be a frame
                        // short: finish it, so the item lands on the barrier and the pooled
                        // object is not nudged after it has been handed back.
                        _moveTween.Kill(true);
                        // The effect comes before the return, since after it the object belongs to
                        // the pool again and may be rented for another flight.
                        Land(playerType, level, *data);
                        returnToPool();
                      });
}

void Item::Land(PlayerType playerType, int level, const ItemData& itemData) {
  InGameManager* manager = InGameManager::Instance();
  // An item still in the air when play stops lands without effect, text or vibration; the
  // completion returns it to the pool all the same.
  if (manager == nullptr || manager->State() != GameState::Play) return;
  switch (_setup.itemType) {
    case ItemType::BoostBarSpeed:
      BoostBarSpeed(playerType, level, itemData);
      break;
    case ItemType::BoostBarSize:
      BoostBarSize(playerType, level, itemData);
      break;
    case ItemType::RecoveryBarrier:
      RecoveryBarrier(playerType);
      break;
    case ItemType::BoostRapidFire:
      BoostRapidFire(playerType, level, itemData);
      break;
    default:
      engine::Log::Error("アイテムタイプが設定されていません");
      break;
  }
  // Only the player's own items are announced; an enemy item takes effect silently.
  if (playerType == PlayerType::Player) {
    manager->ShowItemText(_setup.itemType);
    if (Vibration* vibration = Vibration::Instance()) vibration->WeakVibration();
  }
}

// Relies on Land having found a manager in the same call, which is why Instance() is used here
// without a null check. The same holds for the other three effect methods.
void Item::BoostBarSpeed(PlayerType playerType, int level, const ItemData& itemData) {
  float rate = 0.0f;
  if (!TryRate(itemData.BoostBarSpeedRateList(), level, rate)) return;
  if (playerType == PlayerType::Enemy) {
    InGameManager::Instance()->EnemyBarBoostSpeed(rate);
  } else if (playerType == PlayerType::Player) {
    InGameManager::Instance()->PlayerBarBoostSpeed(rate);
  }
}

void Item::BoostBarSize(PlayerType playerType, int level, const ItemData& itemData) {
  float rate = 0.0f;
  if (!TryRate(itemData.BoostBarSizeRateList(), level, rate)) return;
  if (playerType == PlayerType::Enemy) {
    InGameManager::Instance()->EnemyBarBoostSize(rate);
  } else if (playerType == PlayerType::Player) {
    InGameManager::Instance()->PlayerBarBoostSize(rate);
  }
}

void Item::RecoveryBarrier(PlayerType playerType) {
  if (playerType == PlayerType::Enemy) {
    InGameManager::Instance()->EnemyBarrierRecovery();
  } else if (playerType == PlayerType::Player) {
    InGameManager::Instance()->PlayerBarrierRecovery();
  }
}

void Item::BoostRapidFire(PlayerType playerType, int level, const ItemData& itemData) {
  float rate = 0.0f;
  if (!TryRate(itemData.BoostRapidFireRateList(), level, rate)) return;
  if (playerType == PlayerType::Enemy) {
    InGameManager::Instance()->BoostEnemyRapidFire(rate);
  } else if (playerType == PlayerType::Player) {
    InGameManager::Instance()->BoostPlayerRapidFire(rate);
  }
}
