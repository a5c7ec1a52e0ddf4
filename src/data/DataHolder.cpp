/*
 * Hands out the tuning records and works out level and stage values from them. SetGameData has to
 * run first, because reading a record that is still null throws. Level methods pass the parameter
 * table and the caller's level to ProgressionFormulas, while stage methods load the stage level
 * from the save data on each call, so nothing needs refreshing when it changes.
 */
#include "data/DataHolder.h"

#include <stdexcept>
#include <string>

#include "data/ProgressionFormulas.h"
#include "data/StandardSaveData.h"

namespace {

// The returned reference does not keep the record alive, so it should not be held across another
// SetGameData.
template <class T>
const T& Required(const std::shared_ptr<const T>& record, const char* field) {
  if (record == nullptr) throw std::logic_error(std::string("DataHolder: ") + field + " is not set");
  return *record;
}

}  // namespace

// Replaces every field, so a null record in data makes that one count as unset again.
void DataHolder::SetGameData(const GameData& data) {
  _ballData = data.ballData;
  _gateData = data.gateData;
  _blockData = data.blockData;
  _characterParamTable = data.characterParamTable;
  _barData = data.barData;
  _enemyNameListData = data.enemyNameListData;
  _stageEnemyDataArray = data.stageEnemyDataArray;
}

// The leading "::" names the class; inside DataHolder the bare name means the method.
const ::BallData& DataHolder::BallData() const { return Required(_ballData, "_ballData"); }
const ::GateData& DataHolder::GateData() const { return Required(_gateData, "_gateData"); }
const ::BlockData& DataHolder::BlockData() const { return Required(_blockData, "_blockData"); }
const ::BarData& DataHolder::BarData() const { return Required(_barData, "_barData"); }
const ::EnemyNameListData& DataHolder::EnemyNameListData() const {
  return Required(_enemyNameListData, "_enemyNameListData");
}
const CharacterParamTable& DataHolder::Table() const { return Required(_characterParamTable, "_characterParamTable"); }

float DataHolder::GetAttack(int level) const { return ProgressionFormulas::GetAttack(Table(), level); }
float DataHolder::GetAttackCost(int level) const { return ProgressionFormulas::GetAttackCost(Table(), level); }
float DataHolder::GetRapidFire(int level) const { return ProgressionFormulas::GetRapidFire(Table(), level); }
float DataHolder::GetRapidFireCost(int level) const { return ProgressionFormulas::GetRapidFireCost(Table(), level); }
float DataHolder::GetBarrier(int level) const { return ProgressionFormulas::GetBarrier(Table(), level); }
float DataHolder::GetBarrierCost(int level) const { return ProgressionFormulas::GetBarrierCost(Table(), level); }

// The array points to non-const records, which lets this const method return one for writing.
StageData& DataHolder::GetStageData() const {
  return ProgressionFormulas::GetStageData(_stageEnemyDataArray, StandardSaveData::LoadStageLevel());
}

int DataHolder::GetStageBaseLevel() const {
  return ProgressionFormulas::GetStageBaseLevel(Table(), StandardSaveData::LoadStageLevel());
}

float DataHolder::GetStageBaseHpRate() const {
  return ProgressionFormulas::GetStageBaseHpRate(Table(), StandardSaveData::LoadStageLevel());
}
