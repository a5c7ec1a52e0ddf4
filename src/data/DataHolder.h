#pragma once
// The one place the match and the menus reach the tuning records through, and every value
// that depends on a level or on the current stage (the saved "StageLevel"). Holds nothing but
// its references; every call reads the save data and the tables afresh.
#include <memory>
#include <vector>

#include "common/SingletonComponent.h"
#include "data/BallData.h"
#include "data/BarData.h"
#include "data/BlockData.h"
#include "data/CharacterParamTable.h"
#include "data/EnemyNameListData.h"
#include "data/GameData.h"
#include "data/GateData.h"
#include "data/StageData.h"

class DataHolder : public SingletonComponent<DataHolder> {
 public:
  // The scene content wires the loaded records here, as an editor would set the fields.
  void SetGameData(const GameData& data);

  // The records. Reading one that was never set throws std::logic_error naming the field.
  const ::BallData& BallData() const;
  const ::GateData& GateData() const;
  const ::BlockData& BlockData() const;
  const ::BarData& BarData() const;
  const ::EnemyNameListData& EnemyNameListData() const;

  float GetAttack(int level) const;
  float GetAttackCost(int level) const;
  float GetRapidFire(int level) const;
  // -1 at the top level.
  float GetRapidFireCost(int level) const;
  float GetBarrier(int level) const;
  float GetBarrierCost(int level) const;
  // The record of the current stage. Past stage 30 its enemy levels are rewritten in place
  // (for the rest of the run, never saved).
  StageData& GetStageData() const;
  int GetStageBaseLevel() const;
  float GetStageBaseHpRate() const;

 private:
  const CharacterParamTable& Table() const;

  std::shared_ptr<const ::BallData> _ballData;
  std::shared_ptr<const ::GateData> _gateData;
  std::shared_ptr<const ::BlockData> _blockData;
  std::shared_ptr<const CharacterParamTable> _characterParamTable;
  std::shared_ptr<const ::BarData> _barData;
  std::shared_ptr<const ::EnemyNameListData> _enemyNameListData;
  std::vector<std::shared_ptr<StageData>> _stageEnemyDataArray;
};
