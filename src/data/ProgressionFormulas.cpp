/*
 * Computes stats, costs and stage difficulty from tuning tables whose rows end while levels and
 * stages keep rising. Levels and stages count from 1, so row 0 belongs to level 1. Past the last
 * row, attack and barrier grow by formula, rapid fire stays at its last row, and stage rows repeat
 * in a cycle with growth added on top. A level or stage with no row to start from throws
 * std::out_of_range with the table's name. Most functions only read their table, but GetStageData
 * writes into the record it returns.
 */
#include "data/ProgressionFormulas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace {

constexpr float kStatGrowth = 1.038f;
constexpr float kCostStep = 200.0f;
constexpr float kEnemyLevelGrowth = 1.015f;
constexpr float kEnemyAttackBarrierBase = 30.0f;
constexpr float kEnemyRapidFireBase = 15.0f;
constexpr float kBaseLevelPerStage = 2.5f;
constexpr float kHpRatePerRound = 4.0f;

[[noreturn]] void ThrowNoRow(const char* table, const char* what, int value, std::size_t rows) {
  throw std::out_of_range(std::string(table) + " has no row for " + what + " " + std::to_string(value) + " (" +
                          std::to_string(rows) + " rows)");
}

template <class Row>
const Row& RowAt(const std::vector<Row>& rows, int index, const char* table, const char* what, int value) {
  // The index is tested for being negative before the cast to an unsigned type; value is what the
  // caller asked for and serves only the message.
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) ThrowNoRow(table, what, value, rows.size());
  return rows[static_cast<std::size_t>(index)];
}

float GrowingValue(const std::vector<LevelUpElementEntity>& rows, int level, const char* table) {
  const int n = static_cast<int>(rows.size());
  // Level 0 and an empty table both lead to index -1, which RowAt turns into an exception.
  if (level - 1 < n) return RowAt(rows, level - 1, table, "level", level).element;
  const float last = RowAt(rows, n - 1, table, "level", level).element;
  // Growth compounds from the last row: with 3 rows, level 5 gives the last value times 1.038
  // squared, about 1.077.
  return last * std::pow(kStatGrowth, static_cast<float>(level - n));
}

float GrowingCost(const std::vector<LevelUpElementEntity>& rows, int level, const char* table) {
  const int n = static_cast<int>(rows.size());
  if (level - 1 < n) return static_cast<float>(RowAt(rows, level - 1, table, "level", level).cost);
  const float last = static_cast<float>(RowAt(rows, n - 1, table, "level", level).cost);
  // Costs rise by a fixed step instead of compounding: with 3 rows and a last cost of 500, level 5
  // costs 2 x 200 + 500 = 900.
  return static_cast<float>(level - n) * kCostStep + last;
}

// int(x), truncating toward zero, held at the ends of the int range: far stages grow past it,
// where a plain conversion is undefined.
int SaturatingInt(float value) {
  constexpr float kIntRangeEnd = 2147483648.0f;  // 2^31, exact in float
  if (std::isnan(value)) return 0;
  // The top test includes equality because 2^31 is one above the largest int, while -2^31 is
  // itself a valid int and may pass the test below.
  if (value >= kIntRangeEnd) return std::numeric_limits<int>::max();
  if (value < -kIntRangeEnd) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int SaturatingAdd(int a, int b) {
  // The sum is formed in 64 bits, where two ints cannot overflow, and is then clamped.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// (a - 1) mod m for a >= 1; anything below 1 has no row.
int CycleIndex(int stage, std::size_t count, const char* table) {
  if (stage < 1 || count == 0) ThrowNoRow(table, "stage", stage, count);
  // With 10 rows, stage 10 gives index 9 and stage 11 starts again at 0.
  return (stage - 1) % static_cast<int>(count);
}

std::string FloatText(float value) {
  char buffer[32];
  // Gives the shortest text that reads back as the same float, whatever the locale. No terminator
  // is written, so the end comes from result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace

float ProgressionFormulas::GetAttack(const CharacterParamTable& table, int level) {
  return GrowingValue(table.Attack, level, "CharacterParamTable.Attack");
}

float ProgressionFormulas::GetBarrier(const CharacterParamTable& table, int level) {
  return GrowingValue(table.Barrier, level, "CharacterParamTable.Barrier");
}

float ProgressionFormulas::GetAttackCost(const CharacterParamTable& table, int level) {
  return GrowingCost(table.Attack, level, "CharacterParamTable.Attack");
}

float ProgressionFormulas::GetBarrierCost(const CharacterParamTable& table, int level) {
  return GrowingCost(table.Barrier, level, "CharacterParamTable.Barrier");
}

float ProgressionFormulas::GetRapidFire(const CharacterParamTable& table, int level) {
  const auto& rows = table.RapidFire;
  const int n = static_cast<int>(rows.size());
  // Levels from n upward share the last row, so rapid fire stops growing there.
  const int index = level < n ? level - 1 : n - 1;
  return RowAt(rows, index, "CharacterParamTable.RapidFire", "level", level).element;
}

float ProgressionFormulas::GetRapidFireCost(const CharacterParamTable& table, int level) {
  const auto& rows = table.RapidFire;
  // The last row has no next level to buy, so -1 stands for "no cost"; callers must test for it
  // before treating the result as a price.
  if (level >= static_cast<int>(rows.size())) return -1.0f;
  return static_cast<float>(RowAt(rows, level - 1, "CharacterParamTable.RapidFire", "level", level).cost);
}

StageData& ProgressionFormulas::GetStageData(const std::vector<std::shared_ptr<StageData>>& records, int stage) {
  const int index = CycleIndex(stage, records.size(), "DataHolder._stageEnemyDataArray");
  StageData* record = records[static_cast<std::size_t>(index)].get();
  if (record == nullptr) ThrowNoRow("DataHolder._stageEnemyDataArray", "stage", stage, records.size());
  if (stage <= kAuthoredStageCount) return *record;
  const int k = stage - kAuthoredStageCount;
  const float g = std::pow(kEnemyLevelGrowth, static_cast<float>(k));
  // From stage 1245 on 30 x g passes the int range: the levels stay at its top.
  record->SetAttackLevel(SaturatingInt(kEnemyAttackBarrierBase * g));
  record->SetBarrierLevel(SaturatingInt(kEnemyAttackBarrierBase * g));
  record->SetRapidFireLevel(std::min(SaturatingInt(kEnemyRapidFireBase * g), kEnemyRapidFireLevelMax));
  return *record;
}

int ProgressionFormulas::GetStageBaseLevel(const CharacterParamTable& table, int stage) {
  const auto& rows = table.StageData;
  const int n = static_cast<int>(rows.size());
  const char* name = "CharacterParamTable.StageData";
  if (stage - 1 < n) return RowAt(rows, stage - 1, name, "stage", stage).stageBaseLevel;
  const int index = CycleIndex(stage, rows.size(), name);
  // The added levels are truncated: three stages past the authored ones give 7.5, which adds 7.
  const int added = SaturatingInt(static_cast<float>(stage - kAuthoredStageCount) * kBaseLevelPerStage);
  return SaturatingAdd(rows[static_cast<std::size_t>(index)].stageBaseLevel, added);
}

float ProgressionFormulas::GetStageBaseHpRate(const CharacterParamTable& table, int stage) {
  // Authored stages return before the table is read, so their rate is 1 whatever the rows hold.
  if (stage <= kAuthoredStageCount) return 1.0f;
  const auto& rows = table.StageData;
  const int n = static_cast<int>(rows.size());
  const int index = CycleIndex(stage, rows.size(), "CharacterParamTable.StageData");
  const float r = rows[static_cast<std::size_t>(index)].stageBaseHpRate;
  // Every full round through the table past the authored stages multiplies the rate again.
  const int pastAuthored = stage - kAuthoredStageCount - 1;
  if (pastAuthored < n) return r;
  // With 10 rows, the first ten stages past the authored ones keep the row's rate, the next ten
  // get it times 4 and the ten after that times 16. CycleIndex has already thrown on an empty
  // table, so n is not 0 here.
  const float f = std::pow(kHpRatePerRound, std::floor(static_cast<float>(pastAuthored) / static_cast<float>(n)));
  engine::Log::Debug(FloatText(f));
  return r * f;
}
