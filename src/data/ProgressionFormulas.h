#pragma once
// The level- and stage-dependent formulas behind DataHolder, as pure functions of the tables
// so they can be checked without a scene. All arithmetic is 32-bit float; conversions to int
// truncate toward zero, held at the ends of the int range for stages far beyond the tables. A
// lookup that would read outside a table (a level or stage below 1, an empty table) throws
// std::out_of_range naming the table and the level instead.
#include <memory>
#include <vector>

#include "data/CharacterParamTable.h"
#include "data/StageData.h"

class ProgressionFormulas {
 public:
  // Past the table: last value x 1.038 per extra level.
  static float GetAttack(const CharacterParamTable& table, int level);
  static float GetBarrier(const CharacterParamTable& table, int level);
  // Past the table: last cost + 200 per extra level.
  static float GetAttackCost(const CharacterParamTable& table, int level);
  static float GetBarrierCost(const CharacterParamTable& table, int level);
  // Holds the last row's interval past the table.
  static float GetRapidFire(const CharacterParamTable& table, int level);
  // -1 from the last row on: rapid fire has exactly as many levels as rows.
  static float GetRapidFireCost(const CharacterParamTable& table, int level);

  // The record of the stage, cycling through the array. Past stage 30 it rewrites the
  // record's enemy levels in place (kept in memory for the rest of the run); from stage 1245
  // on the attack and barrier levels stay at the largest int (their values are infinite).
  static StageData& GetStageData(const std::vector<std::shared_ptr<StageData>>& records, int stage);
  static int GetStageBaseLevel(const CharacterParamTable& table, int stage);
  static float GetStageBaseHpRate(const CharacterParamTable& table, int stage);

  static constexpr int kAuthoredStageCount = 30;
  static constexpr int kEnemyRapidFireLevelMax = 24;
};
