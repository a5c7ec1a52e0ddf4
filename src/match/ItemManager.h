#pragma once
// Decides which item a block break pops and how strong it is: a weighted pick from the stage's
// item tuning, and per side a count of the items of each kind received so far (the count is
// the index into that kind's list of boost factors). Owns one pool of item objects per kind.
#include <memory>
#include <vector>

#include "common/ItemType.h"
#include "common/PlayerType.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"

class ItemData;
class ItemPool;

class ItemManager : public engine::Component {
 public:
  struct Setup {
    // Templates of the four kinds; each builds an object carrying an Item.
    engine::Prefab itemBoostBarSpeed;
    engine::Prefab itemBoostBarSize;
    engine::Prefab itemRecoveryBarrier;
    engine::Prefab itemBoostRapidFire;
  };
  void Configure(const Setup& setup);

  ItemManager();
  ~ItemManager() override;

  void OnDestroy() override;

  // Once per match, with the stage's item tuning (which must outlive the match).
  void Init(const ItemData& itemData);
  void PopItem(engine::Vector3 itemPosition, PlayerType playerType);

  // Read-outs for tests.
  const std::vector<ItemType>& ItemTypeRateTable() const { return _itemTypeRateTable; }
  ItemPool* Pool(ItemType itemType) const;

  static constexpr int kPreloadCount = 50;
  static constexpr int kPreloadPerFrame = 10;

 private:
  int NextLevel(ItemType itemType, PlayerType playerType);

  Setup _setup;
  std::vector<std::unique_ptr<ItemPool>> _itemPoolTable;
  const ItemData* _itemData = nullptr;
  std::vector<ItemType> _itemTypeRateTable;
  int _playerBarSpeedLevel = 0;
  int _playerBarSizeLevel = 0;
  int _playerRapidFireLevel = 0;
  int _enemyBarSpeedLevel = 0;
  int _enemyBarSizeLevel = 0;
  int _enemyRapidFireLevel = 0;
};
