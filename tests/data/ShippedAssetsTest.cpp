#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ShippedAssets.h"
#include "data/GameDataLoader.h"
#include "data/ProgressionFormulas.h"
#include "data/TiledStageReader.h"

namespace {

// The result lives in a static pointer that is created before the first test of the suite and
// deleted after the last, so the assets are parsed once instead of once per test. A test that
// changed the data would affect those running after it.
class ShippedAssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { _result = new GameDataLoadResult(LoadGameData(data_testing::ShippedAssetsDir())); }
  static void TearDownTestSuite() {
    delete _result;
    _result = nullptr;
  }
  // Valid only once SetUp has passed: a fatal assertion there makes GoogleTest skip the test body,
  // so a failed load never gets as far as this dereference.
  static const GameData& Data() { return *_result->data; }
  void SetUp() override { ASSERT_TRUE(_result->Ok()) << _result->ErrorText(); }

  static GameDataLoadResult* _result;
};

GameDataLoadResult* ShippedAssetsTest::_result = nullptr;

TEST_F(ShippedAssetsTest, ThirtyStagesOverAtLeastTenDistinctLayouts) {
  ASSERT_EQ(Data().stageEnemyDataArray.size(), 30u);
  // The set compares addresses, so stages that share one layout object count once. Thirty stages
  // over twelve layouts would give a size of 12.
  std::set<const StageLayout*> used;
  for (const auto& stage : Data().stageEnemyDataArray) {
    ASSERT_NE(stage->Stage(), nullptr);
    ASSERT_NE(stage->ItemData(), nullptr);
    used.insert(stage->Stage());
  }
  EXPECT_GE(used.size(), 10u);
  EXPECT_EQ(used.size(), Data().layouts.size());  // no layout left unplayed
}

TEST_F(ShippedAssetsTest, LayoutsUseEveryGateKindAndStayInTheStageBand) {
  std::set<GateType> kinds;
  bool sliding = false;
  for (const auto& [name, layout] : Data().layouts) {
    EXPECT_FALSE(layout->blocks.empty()) << name;
    for (const GateLayout& gate : layout->gates) {
      kinds.insert(gate.gateType);
      sliding = sliding || gate.isMoveGate;
    }
    for (const BlockLayout& block : layout->blocks) {
      // A position is the centre of its block, so half the height leads to the edge. The 1e-4
      // slack absorbs float rounding for blocks placed exactly on the limit.
      EXPECT_LE(block.position.y + block.size.y / 2, TiledStageReader::kObjectLimitY + 1e-4f) << name;
      EXPECT_GE(block.position.y - block.size.y / 2, -TiledStageReader::kObjectLimitY - 1e-4f) << name;
    }
  }
  EXPECT_TRUE(kinds.count(GateType::Increase) && kinds.count(GateType::Delete) && kinds.count(GateType::ReflectBlock));
  EXPECT_TRUE(sliding);
}

// A layout without a multiplying gate plays as a pure rally, which the built-in player wins at
// once even against an enemy many levels ahead, so every stage record it serves is a free clear.
TEST_F(ShippedAssetsTest, EveryLayoutHasAMultiplyingGate) {
  for (const auto& [name, layout] : Data().layouts) {
    const bool multiplies = std::any_of(layout->gates.begin(), layout->gates.end(),
                                        [](const GateLayout& gate) { return gate.gateType == GateType::Increase; });
    EXPECT_TRUE(multiplies) << name;
  }
}

// Stacked colliders would make a ball hit two things at once; a sliding gate sweeps its span.
TEST_F(ShippedAssetsTest, NoTwoStageObjectsOverlap) {
  struct Box {
    int id;
    float left, bottom, right, top;
  };
  const float fieldWidth = Data().gateData->StageSizeX();
  for (const auto& [name, layout] : Data().layouts) {
    std::vector<Box> boxes;
    auto add = [&](int id, engine::Vector2 position, engine::Vector2 size) {
      boxes.push_back(
          {id, position.x - size.x / 2, position.y - size.y / 2, position.x + size.x / 2, position.y + size.y / 2});
    };
    for (const BlockLayout& block : layout->blocks) add(block.id, block.position, block.size);
    for (const WallLayout& wall : layout->walls) add(wall.id, wall.position, wall.size);
    for (const GateLayout& gate : layout->gates) {
      if (gate.isMoveGate) {
        // A sliding gate is entered as the whole strip it can cover, centred on x = 0 whatever its
        // own x is. With a rate of 0.5 the strip spans the middle half of the field.
        add(gate.id, {0.0f, gate.position.y}, {fieldWidth * gate.moveWidthRate, gate.size.y});
      } else {
        add(gate.id, gate.position, gate.size);
      }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      // Starting at i + 1 visits each pair once and never compares a box with itself.
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        // Two boxes overlap only if they do so on both axes. Shared edges are allowed: with
        // a.right and b.left both at 1.0, the test 1.0 < 0.9999 fails and the pair passes.
        const bool overlap = a.left < b.right - 1e-4f && b.left < a.right - 1e-4f && a.bottom < b.top - 1e-4f &&
                             b.bottom < a.top - 1e-4f;
        EXPECT_FALSE(overlap) << name << ": objects " << a.id << " and " << b.id;
      }
    }
  }
}

TEST_F(ShippedAssetsTest, TablesAreOrderedAndRapidFireHas24FallingLevels) {
  const CharacterParamTable& table = *Data().characterParamTable;
  ASSERT_EQ(table.RapidFire.size(), 24u);
  for (std::size_t i = 1; i < table.RapidFire.size(); ++i) {
    // Rapid fire runs the other way from attack and barrier: its value must drop strictly with
    // each level, so two equal rows fail too.
    EXPECT_LT(table.RapidFire[i].element, table.RapidFire[i - 1].element) << i;
  }
  for (const auto* list : {&table.Attack, &table.Barrier}) {
    for (std::size_t i = 1; i < list->size(); ++i) {
      // Values must rise strictly, while costs may stay level from one row to the next but not
      // fall.
      EXPECT_GT((*list)[i].element, (*list)[i - 1].element) << i;
      EXPECT_GE((*list)[i].cost, (*list)[i - 1].cost) << i;
    }
  }
  ASSERT_EQ(table.StageData.size(), 30u);
  for (std::size_t i = 1; i < table.StageData.size(); ++i) {
    EXPECT_GE(table.StageData[i].stageBaseLevel, table.StageData[i - 1].stageBaseLevel) << i;
  }
}

// Attack and barrier rows past 30 only price those levels: what a level is worth stays what the
// formulas would extrapolate past a 30-row table (3.8 % a level), for the player and the enemy.
TEST_F(ShippedAssetsTest, RowsPastThirtyKeepTheExtrapolatedGrowth) {
  const CharacterParamTable& table = *Data().characterParamTable;
  for (const auto* list : {&table.Attack, &table.Barrier}) {
    ASSERT_GE(list->size(), 30u);
    // Row i holds level i + 1, so index 29 is level 30, the base of the growth. Row 30, level 31,
    // is expected at base x 1.038 and row 31 at base x 1.038 squared.
    const double last = (*list)[29].element;
    for (std::size_t i = 30; i < list->size(); ++i) {
      const double expected = last * std::pow(1.038, static_cast<double>(i - 29));
      // The tolerance is relative, 0.1 % of the expected value, so it leaves room for rounded
      // table entries at high levels as well as low ones.
      EXPECT_NEAR((*list)[i].element, expected, expected * 1e-3) << "level " << i + 1;
    }
  }
}

TEST_F(ShippedAssetsTest, ItemsCanPopAndBoost) {
  for (const auto& [name, item] : Data().itemPresets) {
    EXPECT_GT(item->ItemPopRate(), 0) << name;
    // A single boost may be zero as long as the four together stay positive.
    EXPECT_GT(item->BoostBarSpeed() + item->BoostBarSize() + item->RecoveryBarrier() + item->BoostRapidFire(), 0);
    EXPECT_FALSE(item->BoostBarSpeedRateList().empty()) << name;
    EXPECT_FALSE(item->BoostBarSizeRateList().empty()) << name;
    EXPECT_FALSE(item->BoostRapidFireRateList().empty()) << name;
  }
}

TEST_F(ShippedAssetsTest, EnemyNamesAndWebAddresses) {
  EXPECT_GE(Data().enemyNameListData->EnemyNameList().size(), 24u);
  // A search backwards from position 0 can match only at the very start, so this is a starts-with
  // check.
  EXPECT_EQ(Data().webSettings.PrivacyPolicyUrl().rfind("https://", 0), 0u);
  EXPECT_NE(Data().webSettings.TermsOfServiceUrl().find("/hc/toc/"), std::string::npos);
}

// Against a player who keeps to the recommended levels on stages 1-30 the enemy trails on the
// first stages (won at the first attempt) and is at most a few attack and barrier levels ahead
// later (the player who buys as he goes is ahead of the table there). It fires no faster than
// that player up to stage 22 and then only a few levels faster, short of the level 15 the
// enemy has from stage 31 on.
TEST_F(ShippedAssetsTest, EnemyStaysCloseToTheRecommendedPlayerLevels) {
  struct Recommended {
    int stage, attack, barrier, rapidFire, mostAhead, rapidFireMostAhead;
  };
  const Recommended rows[] = {{1, 1, 1, 1, 0, 0},    {5, 5, 4, 3, 0, 0},    {10, 9, 9, 6, 0, 0},
                              {15, 13, 13, 7, 7, 0}, {20, 16, 16, 7, 7, 0}, {22, 18, 17, 8, 7, 0},
                              {25, 20, 20, 8, 7, 3}, {30, 25, 25, 8, 7, 6}};
  for (const Recommended& row : rows) {
    const StageData& stage = *Data().stageEnemyDataArray[static_cast<std::size_t>(row.stage - 1)];
    EXPECT_LE(stage.AttackLevel(), row.attack + row.mostAhead) << row.stage;
    EXPECT_LE(stage.BarrierLevel(), row.barrier + row.mostAhead) << row.stage;
    EXPECT_LE(stage.RapidFireLevel(), row.rapidFire + row.rapidFireMostAhead) << row.stage;
    EXPECT_LT(stage.RapidFireLevel(), 15) << row.stage;
    EXPECT_GE(stage.AttackLevel(), row.attack - 2) << row.stage;
  }
}

}  // namespace
