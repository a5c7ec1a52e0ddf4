#include "match/ItemManager.h"

#include <algorithm>
#include <stdexcept>

#include "data/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "match/Item.h"
#include "match/ItemPool.h"

ItemManager::ItemManager() = default;
ItemManager::~ItemManager() = default;

void ItemManager::Configure(const Setup& setup) { _setup = setup; }

void ItemManager::Init(const ItemData& itemData) {
  _itemData = &itemData;
  _itemTypeRateTable.insert(_itemTypeRateTable.end(), static_cast<std::size_t>(std::max(itemData.BoostBarSpeed(), 0)),
                            ItemType::BoostBarSpeed);
  _itemTypeRateTable.insert(_itemTypeRateTable.end(), static_cast<std::size_t>(std::max(itemData.BoostBarSize(), 0)),
                            ItemType::BoostBarSize);
  _itemTypeRateTable.insert(_itemTypeRateTable.end(), static_cast<std::size_t>(std::max(itemData.RecoveryBarrier(), 0)),
                            ItemType::RecoveryBarrier);
  _itemTypeRateTable.insert(_itemTypeRateTable.end(), static_cast<std::size_t>(std::max(itemData.BoostRapidFire(), 0)),
                            ItemType::BoostRapidFire);

  // In ItemType order, so a type's value is the index of its pool.
  for (const engine::Prefab* itemTemplate :
       {&_setup.itemBoostBarSpeed, &_setup.itemBoostBarSize, &_setup.itemRecoveryBarrier, &_setup.itemBoostRapidFire}) {
    _itemPoolTable.push_back(std::make_unique<ItemPool>(*itemTemplate, GetTransform()));
  }
  for (const auto& pool : _itemPoolTable) pool->PreloadAsync(kPreloadCount, kPreloadPerFrame);
}

void ItemManager::OnDestroy() {
  for (const auto& pool : _itemPoolTable) pool->Dispose();
}

ItemPool* ItemManager::Pool(ItemType itemType) const {
  const auto index = static_cast<std::size_t>(itemType);
  return index < _itemPoolTable.size() ? _itemPoolTable[index].get() : nullptr;
}

void ItemManager::PopItem(engine::Vector3 itemPosition, PlayerType playerType) {
  if (_itemData == nullptr) throw std::logic_error("ItemManager: PopItem before Init");
  if (engine::Random::Range(0, 100) >= _itemData->ItemPopRate()) return;
  // An empty table (all weights 0) is a tuning fault: at() reports it to the caller.
  const int index = engine::Random::Range(0, static_cast<int>(_itemTypeRateTable.size()));
  const ItemType itemType = _itemTypeRateTable.at(static_cast<std::size_t>(index));

  ItemPool* pool = _itemPoolTable.at(static_cast<std::size_t>(itemType)).get();
  Item* item = pool->Rent();
  if (item == nullptr) return;  // the template built nothing usable; the pool has logged it
  item->GetTransform()->SetPosition(itemPosition);
  const int level = NextLevel(itemType, playerType);
  item->PopAndMoveItem(playerType, level, *_itemData, [pool, item] { pool->Return(item); });
}

int ItemManager::NextLevel(ItemType itemType, PlayerType playerType) {
  const bool player = playerType == PlayerType::Player;
  int* counter = nullptr;
  switch (itemType) {
    case ItemType::BoostBarSpeed:
      counter = player ? &_playerBarSpeedLevel : &_enemyBarSpeedLevel;
      break;
    case ItemType::BoostBarSize:
      counter = player ? &_playerBarSizeLevel : &_enemyBarSizeLevel;
      break;
    case ItemType::BoostRapidFire:
      counter = player ? &_playerRapidFireLevel : &_enemyRapidFireLevel;
      break;
    default:
      return 0;  // barrier heals have no levels
  }
  // The level is the count before this pop; the pop counts whether or not the item lands in play.
  return (*counter)++;
}
