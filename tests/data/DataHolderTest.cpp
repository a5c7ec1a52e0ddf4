/*
 * Tests DataHolder on the shipped game data: the records it hands out, the values it derives for
 * levels and stages, and its behaviour as a singleton. SetUp loads the data and passes it to a new
 * holder, and the tests compare the holder's answers with the same tables in _data. The current
 * stage is never passed in: it comes from what StandardSaveData saved, so an in-memory preference
 * store is installed first.
 */
#include "data/DataHolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ShippedAssets.h"
#include "data/GameDataLoader.h"
#include "data/StandardSaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

class DataHolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    // A fresh copy each time: past stage 30 the holder rewrites the stage records.
    GameDataLoadResult result = LoadGameData(data_testing::ShippedAssetsDir());
    // On failure ASSERT leaves SetUp and the test body is skipped, so the lines below can rely on
    // loaded data.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    _data = result.data;
    _holder = &engine::GameObject::Create("DataHolder")->AddComponent<DataHolder>();
    _holder->SetGameData(*_data);
  }
  void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

  engine::Engine _engine;
  std::shared_ptr<GameData> _data;
  DataHolder* _holder = nullptr;
};

TEST_F(DataHolderTest, IsTheSingleInstanceAndHandsOutTheRecords) {
  EXPECT_EQ(DataHolder::Instance(), _holder);
  EXPECT_EQ(&_holder->BallData(), _data->ballData.get());
  EXPECT_EQ(&_holder->GateData(), _data->gateData.get());
  EXPECT_EQ(&_holder->BlockData(), _data->blockData.get());
  EXPECT_EQ(&_holder->BarData(), _data->barData.get());
  EXPECT_EQ(&_holder->EnemyNameListData(), _data->enemyNameListData.get());
}

TEST_F(DataHolderTest, LevelFormulasReadTheTable) {
  const CharacterParamTable& table = *_data->characterParamTable;
  const int n = static_cast<int>(table.Attack.size());
  EXPECT_EQ(_holder->GetAttack(1), table.Attack[0].element);
  // Levels count from 1, so level 1 is index 0 and level n the last entry. Past the table a
  // formula takes over: one level more multiplies the last attack by 1.038, and two levels more
  // add 400 to the last cost.
  EXPECT_EQ(_holder->GetAttack(n + 1), table.Attack.back().element * 1.038f);
  EXPECT_EQ(_holder->GetAttackCost(n + 2), static_cast<float>(table.Attack.back().cost) + 400.0f);
  EXPECT_EQ(_holder->GetBarrier(2), table.Barrier[1].element);
  EXPECT_EQ(_holder->GetBarrierCost(1), static_cast<float>(table.Barrier[0].cost));
  EXPECT_EQ(_holder->GetRapidFire(24), table.RapidFire[23].element);
  // Rapid fire stops at level 24: level 30 gives the same value, and the cost at 24 is -1 instead
  // of a price.
  EXPECT_EQ(_holder->GetRapidFire(30), table.RapidFire[23].element);
  EXPECT_EQ(_holder->GetRapidFireCost(24), -1.0f);
  EXPECT_EQ(_holder->GetRapidFireCost(23), static_cast<float>(table.RapidFire[22].cost));
  EXPECT_THROW(_holder->GetAttack(0), std::out_of_range);
}

TEST_F(DataHolderTest, StageFormulasFollowTheSavedStage) {
  const CharacterParamTable& table = *_data->characterParamTable;
  EXPECT_EQ(&_holder->GetStageData(), _data->stageEnemyDataArray[0].get());  // nothing saved: stage 1
  StandardSaveData::SaveStageLevel(30);
  EXPECT_EQ(&_holder->GetStageData(), _data->stageEnemyDataArray[29].get());
  EXPECT_EQ(_holder->GetStageBaseLevel(), table.StageData[29].stageBaseLevel);
  EXPECT_EQ(_holder->GetStageBaseHpRate(), 1.0f);
  StandardSaveData::SaveStageLevel(31);
  const StageData& stage31 = _holder->GetStageData();
  // Stages repeat after 30 records: (31 - 1) % 30 = 0 picks the first again. It is the same
  // object, whose levels the holder has rewritten in place.
  EXPECT_EQ(&stage31, _data->stageEnemyDataArray[0].get());
  EXPECT_EQ(stage31.AttackLevel(), 30);
  EXPECT_EQ(stage31.RapidFireLevel(), 15);
  EXPECT_EQ(stage31.BarrierLevel(), 30);
  // The first repeat adds 2 to the record's base level but leaves its HP rate as it is.
  EXPECT_EQ(_holder->GetStageBaseLevel(), table.StageData[0].stageBaseLevel + 2);
  EXPECT_EQ(_holder->GetStageBaseHpRate(), table.StageData[0].stageBaseHpRate);
  StandardSaveData::SaveStageLevel(1);
  EXPECT_EQ(_holder->GetStageData().AttackLevel(), 30);  // the rewrite stays for the run
  StandardSaveData::SaveStageLevel(61);
  // Stage 61 starts the second repeat on the same record, and the HP factor, 1 at stage 31, is now
  // 4.
  EXPECT_EQ(_holder->GetStageBaseHpRate(), 4.0f * table.StageData[0].stageBaseHpRate);
}

TEST_F(DataHolderTest, ASecondHolderRemovesItselfAndAnUnwiredOneSaysWhatIsMissing) {
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<DataHolder>();
  _engine.Step(1.0f / 60.0f);
  // Only the extra component goes, and the GameObject that carried it can still be queried.
  EXPECT_EQ(other->GetComponent<DataHolder>(), nullptr);
  EXPECT_EQ(DataHolder::Instance(), _holder);

  // Never given game data, so the getter has no record to refer to and throws an error naming the
  // unset field.
  DataHolder empty;
  try {
    empty.BallData();
    ADD_FAILURE() << "no error for an unset record";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("_ballData"), std::string::npos);
  }
}

}  // namespace
