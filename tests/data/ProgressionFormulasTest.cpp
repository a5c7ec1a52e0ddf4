/*
 * Checks the formulas that turn a level or stage number into strength, cost, enemy levels and hit
 * point rate. Small tables with easy numbers stand in for the game's data, so each expected value
 * can be worked out by hand. Most cases sit at an edge: the last row of a table, stage 30, the top
 * of the int range, or a lookup with no row to read. GetStageData writes new levels into the
 * records it is given, so the tests build their own records and the order of calls on them
 * matters.
 */
#include "data/ProgressionFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "support/ParamName.h"

namespace {

// In the first three tables a row holds a cost and then a value. Attack has 3 rows and the other
// two have 4, so their last levels differ. Stage rows have a base level of 0 and rates of 0.5,
// 1.0, 1.5 and so on, which makes the row that was read visible in the result.
CharacterParamTable MakeTable(int stageRows) {
  CharacterParamTable table;
  table.Attack = {{10, 1.0f}, {20, 2.0f}, {30, 4.0f}};
  table.Barrier = {{15, 100.0f}, {25, 150.0f}, {35, 225.0f}, {45, 300.0f}};
  table.RapidFire = {{100, 1.0f}, {200, 0.8f}, {300, 0.6f}, {400, 0.5f}};
  for (int i = 0; i < stageRows; ++i) table.StageData.push_back({0, static_cast<float>(i + 1) * 0.5f});
  return table;
}

// The levels are attack 100 + i, rapid fire 200 + i and barrier 300 + i, so a value tells both its
// record and its kind. They are also far from the computed levels near stage 31, which makes a
// replacement easy to see.
std::vector<std::shared_ptr<StageData>> MakeRecords(int count) {
  std::vector<std::shared_ptr<StageData>> records;
  for (int i = 0; i < count; ++i) {
    records.push_back(std::make_shared<StageData>(nullptr, 100 + i, 200 + i, 300 + i, 0.25f, nullptr));
  }
  return records;
}

// Up to the last row the value comes straight from the table. Beyond it, the last value is
// multiplied by 1.038 for each extra level: level 13 is 10 past the 3 attack rows, so 4.0 x
// 1.038^10.
TEST(ProgressionFormulasTest, AttackAndBarrierReadRowsThenGrowByPoint038) {
  const CharacterParamTable table = MakeTable(30);
  EXPECT_EQ(ProgressionFormulas::GetAttack(table, 1), 1.0f);
  EXPECT_EQ(ProgressionFormulas::GetAttack(table, 3), 4.0f);  // level n: the last row
  EXPECT_EQ(ProgressionFormulas::GetAttack(table, 4), 4.0f * 1.038f);
  EXPECT_EQ(ProgressionFormulas::GetAttack(table, 13), 4.0f * std::pow(1.038f, 10.0f));
  EXPECT_EQ(ProgressionFormulas::GetBarrier(table, 4), 300.0f);
  EXPECT_EQ(ProgressionFormulas::GetBarrier(table, 5), 300.0f * 1.038f);
}

// Costs grow by addition, not by a factor. Barrier level 7 is 3 past its 4 rows, so 45 + 3 x 200 =
// 645.
TEST(ProgressionFormulasTest, CostsPastTheTableAdd200PerLevel) {
  const CharacterParamTable table = MakeTable(30);
  EXPECT_EQ(ProgressionFormulas::GetAttackCost(table, 2), 20.0f);
  EXPECT_EQ(ProgressionFormulas::GetAttackCost(table, 3), 30.0f);
  EXPECT_EQ(ProgressionFormulas::GetAttackCost(table, 4), 230.0f);
  EXPECT_EQ(ProgressionFormulas::GetAttackCost(table, 5), 430.0f);  // n + 2: last cost + 400
  EXPECT_EQ(ProgressionFormulas::GetBarrierCost(table, 4), 45.0f);
  EXPECT_EQ(ProgressionFormulas::GetBarrierCost(table, 7), 645.0f);
}

// Rapid fire does not grow past its table. The cost is -1 from the last level on, as there is
// nothing left to buy, so the 400 in the last row is never returned.
TEST(ProgressionFormulasTest, RapidFireHoldsTheLastRowAndHasExactlyNLevels) {
  const CharacterParamTable table = MakeTable(30);
  EXPECT_EQ(ProgressionFormulas::GetRapidFire(table, 1), 1.0f);
  EXPECT_EQ(ProgressionFormulas::GetRapidFire(table, 3), 0.6f);
  EXPECT_EQ(ProgressionFormulas::GetRapidFire(table, 4), 0.5f);
  EXPECT_EQ(ProgressionFormulas::GetRapidFire(table, 9), 0.5f);
  EXPECT_EQ(ProgressionFormulas::GetRapidFireCost(table, 3), 300.0f);  // n - 1: cost of row n - 2
  EXPECT_EQ(ProgressionFormulas::GetRapidFireCost(table, 4), -1.0f);   // n: the top level
  EXPECT_EQ(ProgressionFormulas::GetRapidFireCost(table, 50), -1.0f);
}

// Expected results for one stage past 30. Attack and barrier are 30 x 1.015^(stage - 30) cut to an
// int: stage 40 gives 34.8, so 34. Rapid fire is about half of that and stops at 24, as stage 100
// shows. The added base level is 2.5 per stage past 30, also cut: stage 61 gives 77.5, so 77.
struct WorkedRow {
  int stage;
  int attackAndBarrier;
  int rapidFire;
  int addedBaseLevel;
};

class WorkedTableTest : public ::testing::TestWithParam<std::tuple<WorkedRow, int, int>> {};

TEST_P(WorkedTableTest, EnemyLevelsAndBaseLevelPastStage30) {
  const auto [row, recordCount, stageRows] = GetParam();
  // New records for each combination, because the call below overwrites the levels in the one it
  // picks.
  const auto records = MakeRecords(recordCount);
  const CharacterParamTable table = MakeTable(stageRows);
  const StageData& data = ProgressionFormulas::GetStageData(records, row.stage);
  // The list is used in a circle: with 7 records, stage 31 takes index 30 mod 7 = 2.
  EXPECT_EQ(&data, records[static_cast<std::size_t>((row.stage - 1) % recordCount)].get());
  EXPECT_EQ(data.AttackLevel(), row.attackAndBarrier);
  EXPECT_EQ(data.BarrierLevel(), row.attackAndBarrier);
  EXPECT_EQ(data.RapidFireLevel(), row.rapidFire);
  // Every row's base level is 0, so the result is the added part alone.
  EXPECT_EQ(ProgressionFormulas::GetStageBaseLevel(table, row.stage), row.addedBaseLevel);
}

// Each of the 7 stages runs with 3 record counts and 3 row counts, 63 tests in all. The expected
// numbers stay the same throughout, which shows that the list lengths decide only which entry is
// picked.
INSTANTIATE_TEST_SUITE_P(AnyLengths, WorkedTableTest,
                         ::testing::Combine(::testing::Values(WorkedRow{31, 30, 15, 2}, WorkedRow{32, 30, 15, 5},
                                                              WorkedRow{40, 34, 17, 25}, WorkedRow{60, 46, 23, 75},
                                                              WorkedRow{61, 47, 23, 77}, WorkedRow{62, 48, 24, 80},
                                                              WorkedRow{100, 85, 24, 175}),
                                            ::testing::Values(30, 7, 1), ::testing::Values(30, 5, 1)),
                         [](const auto& testCase) {
                           // All three values go into the name, since the test library needs a
                           // different name for each combination.
                           return testing_support::CaseName("Stage", std::get<0>(testCase.param).stage, "Records",
                                                            std::get<1>(testCase.param), "Rows",
                                                            std::get<2>(testCase.param));
                         });

TEST(ProgressionFormulasTest, FarStagesHoldTheEnemyLevelsAtTheTopOfTheIntRange) {
  constexpr int kTop = std::numeric_limits<int>::max();
  const auto records = MakeRecords(30);
  const CharacterParamTable table = MakeTable(30);
  // 30 x 1.015^1214 still fits an int; 30 x 1.015^1215 does not.
  const int lastFitting = ProgressionFormulas::GetStageData(records, 1244).AttackLevel();
  // The lower bound shows that the level has really grown close to the limit, and the upper one
  // that it has not yet been held there.
  EXPECT_GT(lastFitting, 2'000'000'000);
  EXPECT_LT(lastFitting, kTop);
  // The first stage whose level no longer fits, one far beyond it, and the largest stage number an
  // int can hold.
  for (const int stage : {1245, 100'000, kTop}) {
    const StageData& data = ProgressionFormulas::GetStageData(records, stage);
    EXPECT_EQ(data.AttackLevel(), kTop) << stage;
    EXPECT_EQ(data.BarrierLevel(), kTop) << stage;
    EXPECT_EQ(data.RapidFireLevel(), ProgressionFormulas::kEnemyRapidFireLevelMax) << stage;
    // Such a level has a value: past the float range, infinite.
    EXPECT_EQ(ProgressionFormulas::GetAttack(table, data.AttackLevel()), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ProgressionFormulas::GetBarrier(table, data.BarrierLevel()), std::numeric_limits<float>::infinity());
  }
  // The added base level passes the int range from about stage 859 million on.
  EXPECT_EQ(ProgressionFormulas::GetStageBaseLevel(table, kTop), kTop);
}

// Stage 4 with 3 records wraps to index 3 mod 3 = 0, and stage 30 to 29 mod 3 = 2. Wrapping alone
// changes no levels; that starts only after stage 30.
TEST(ProgressionFormulasTest, StagesUpTo30ReturnTheRecordUnchangedAndCycle) {
  const auto records = MakeRecords(3);
  const StageData& fourth = ProgressionFormulas::GetStageData(records, 4);
  EXPECT_EQ(&fourth, records[0].get());
  EXPECT_EQ(fourth.AttackLevel(), 100);
  EXPECT_EQ(fourth.RapidFireLevel(), 200);
  EXPECT_EQ(fourth.BarrierLevel(), 300);
  EXPECT_EQ(&ProgressionFormulas::GetStageData(records, 30), records[2].get());
}

// With 30 records, stages 31 and 1 share index 0. GetStageData changes that record in place, so a
// later request for stage 1 no longer gets its first levels of 100, 200 and 300.
TEST(ProgressionFormulasTest, ReplacedLevelsStayForLowerStagesAfterwards) {
  const auto records = MakeRecords(30);
  const StageData& stage31 = ProgressionFormulas::GetStageData(records, 31);
  EXPECT_EQ(&stage31, records[0].get());
  EXPECT_EQ(stage31.AttackLevel(), 30);
  EXPECT_EQ(stage31.RapidFireLevel(), 15);
  EXPECT_EQ(stage31.BarrierLevel(), 30);
  const StageData& stage1 = ProgressionFormulas::GetStageData(records, 1);
  EXPECT_EQ(stage1.AttackLevel(), 30);
  EXPECT_EQ(stage1.RapidFireLevel(), 15);
  EXPECT_EQ(stage1.BarrierLevel(), 30);
  // The same call twice gives the same record and values.
  EXPECT_EQ(&ProgressionFormulas::GetStageData(records, 31), &stage31);
  EXPECT_EQ(stage31.AttackLevel(), 30);
}

// Row i has base level i + 1, which shows the row that was used. Stage 62 wraps to index 61 mod 30
// = 1, so its base is 2, and 32 stages past 30 add 80.
TEST(ProgressionFormulasTest, BaseLevelWithinTheTableReadsTheRow) {
  CharacterParamTable table = MakeTable(0);
  for (int i = 0; i < 30; ++i) table.StageData.push_back({i + 1, 1.0f});
  EXPECT_EQ(ProgressionFormulas::GetStageBaseLevel(table, 1), 1);
  EXPECT_EQ(ProgressionFormulas::GetStageBaseLevel(table, 30), 30);
  EXPECT_EQ(ProgressionFormulas::GetStageBaseLevel(table, 31), 1 + 2);
  EXPECT_EQ(ProgressionFormulas::GetStageBaseLevel(table, 62), 2 + 80);
}

// With only 2 rows, stage 3 is already past the list, so the added part applies before stage 30
// and is negative. Rounding down instead of toward zero would give -68 and a result of -58.
TEST(ProgressionFormulasTest, BaseLevelOfAShortListBeforeStage30TruncatesTowardZero) {
  CharacterParamTable table = MakeTable(0);
  table.StageData = {{10, 1.0f}, {20, 1.0f}};
  // Stage 3: row 0 + int((3 - 30) * 2.5) = 10 + int(-67.5) = 10 - 67.
  EXPECT_EQ(ProgressionFormulas::GetStageBaseLevel(table, 3), -57);
}

// Row 0 holds 0.5, so the 1.0 at stage 1 shows that the table is not read this early.
TEST(ProgressionFormulasTest, HpRateIsOneUpToStage30WhateverTheList) {
  const CharacterParamTable table = MakeTable(7);
  EXPECT_EQ(ProgressionFormulas::GetStageBaseHpRate(table, 1), 1.0f);
  EXPECT_EQ(ProgressionFormulas::GetStageBaseHpRate(table, 30), 1.0f);
  // Stage 31: row 30 mod 7 = 2.
  EXPECT_EQ(ProgressionFormulas::GetStageBaseHpRate(table, 31), 1.5f);
}

// Rows 0 and 29 hold 0.5 and 15.0. Stages 31 to 60 use the rows as they are, 61 to 90 multiply
// them by 4, and stage 91 starts the next round at 16.
TEST(ProgressionFormulasTest, HpRateOfA30RowListQuadruplesEachRound) {
  const CharacterParamTable table = MakeTable(30);
  engine::LogCapture capture;
  EXPECT_EQ(ProgressionFormulas::GetStageBaseHpRate(table, 31), 0.5f);
  EXPECT_EQ(ProgressionFormulas::GetStageBaseHpRate(table, 60), 15.0f);
  // The first round logs nothing. The factor appears in the debug log only from stage 61 on, where
  // it is 4.
  EXPECT_EQ(capture.Count(engine::LogLevel::Debug), 0u);
  EXPECT_EQ(ProgressionFormulas::GetStageBaseHpRate(table, 61), 4.0f * 0.5f);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Debug, "4"));
  EXPECT_EQ(ProgressionFormulas::GetStageBaseHpRate(table, 90), 4.0f * 15.0f);
  EXPECT_EQ(ProgressionFormulas::GetStageBaseHpRate(table, 91), 16.0f * 0.5f);
}

// A missing row must end in an error that tells which table and which level or stage was asked
// for. The causes are a number below 1 or an empty list.
TEST(ProgressionFormulasTest, LookupsWithoutARowThrowNamingTableAndLevel) {
  const CharacterParamTable table = MakeTable(30);
  const CharacterParamTable empty;
  struct Case {
    std::function<void()> call;
    std::string table;
    std::string level;
  };
  // The hit point rate is asked for at stage 31 because earlier stages return 1.0 without needing
  // a row.
  const std::vector<Case> cases = {
      {[&] { ProgressionFormulas::GetAttack(table, 0); }, "CharacterParamTable.Attack", "level 0"},
      {[&] { ProgressionFormulas::GetAttackCost(table, -3); }, "CharacterParamTable.Attack", "level -3"},
      {[&] { ProgressionFormulas::GetBarrier(empty, 1); }, "CharacterParamTable.Barrier", "level 1"},
      {[&] { ProgressionFormulas::GetBarrierCost(empty, 5); }, "CharacterParamTable.Barrier", "level 5"},
      {[&] { ProgressionFormulas::GetRapidFire(table, 0); }, "CharacterParamTable.RapidFire", "level 0"},
      {[&] { ProgressionFormulas::GetRapidFire(empty, 3); }, "CharacterParamTable.RapidFire", "level 3"},
      {[&] { ProgressionFormulas::GetRapidFireCost(table, 0); }, "CharacterParamTable.RapidFire", "level 0"},
      {[&] { ProgressionFormulas::GetStageBaseLevel(table, 0); }, "CharacterParamTable.StageData", "stage 0"},
      {[&] { ProgressionFormulas::GetStageBaseLevel(empty, 40); }, "CharacterParamTable.StageData", "stage 40"},
      {[&] { ProgressionFormulas::GetStageBaseHpRate(empty, 31); }, "CharacterParamTable.StageData", "stage 31"},
      {[&] { ProgressionFormulas::GetStageData({}, 1); }, "_stageEnemyDataArray", "stage 1"},
      {[&] { ProgressionFormulas::GetStageData(MakeRecords(3), 0); }, "_stageEnemyDataArray", "stage 0"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Reached only if the call returns normally. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "no error for " << c.table << " " << c.level;
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find(c.table), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.level), std::string::npos) << error.what();
    }
  }
}

}  // namespace
