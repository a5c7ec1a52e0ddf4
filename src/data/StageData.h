#pragma once
// One stage record: its layout, the enemy's levels and tap interval, and the stage's item
// tuning. Read-only except for the enemy levels, which the data holder rewrites past stage 30.
#include <memory>

#include "data/ItemData.h"
#include "data/StageLayout.h"

class StageData {
 public:
  StageData() = default;
  StageData(std::shared_ptr<const StageLayout> stage, int attackLevel, int rapidFireLevel, int barrierLevel,
            float barTapInterval, std::shared_ptr<const ::ItemData> itemData);

  // The layout the match builds; null only in a default-made record.
  const StageLayout* Stage() const { return _stage.get(); }
  int AttackLevel() const { return _attackLevel; }
  int RapidFireLevel() const { return _rapidFireLevel; }
  int BarrierLevel() const { return _barrierLevel; }
  float BarTapInterval() const { return _barTapInterval; }
  // Null only in a default-made record.
  const ::ItemData* ItemData() const { return _itemData.get(); }

  void SetAttackLevel(int level) { _attackLevel = level; }
  void SetBarrierLevel(int level) { _barrierLevel = level; }
  void SetRapidFireLevel(int level) { _rapidFireLevel = level; }

 private:
  std::shared_ptr<const StageLayout> _stage;
  int _attackLevel = 1;
  int _rapidFireLevel = 1;
  int _barrierLevel = 1;
  float _barTapInterval = 0.25f;
  std::shared_ptr<const ::ItemData> _itemData;
};
