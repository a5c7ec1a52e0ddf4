#include "data/StandardSaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempDir.h"

using engine::PlayerPrefs;

namespace {

class StandardSaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>()); }
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }

  // What a fresh install reads.
  static void ExpectDefaults() {
    EXPECT_EQ(StandardSaveData::LoadCoin(), 0.0f);
    EXPECT_EQ(StandardSaveData::LoadStageLevel(), 1);
    EXPECT_EQ(StandardSaveData::LoadAttackLevel(), 1);
    EXPECT_EQ(StandardSaveData::LoadRapidFireLevel(), 1);
    EXPECT_EQ(StandardSaveData::LoadBarrierLevel(), 1);
    EXPECT_FALSE(StandardSaveData::LoadIsSoundMute());
    EXPECT_FALSE(StandardSaveData::LoadIsVibrationMute());
  }
};

TEST_F(StandardSaveDataTest, AFreshInstallLoadsTheDefaults) { ExpectDefaults(); }

TEST_F(StandardSaveDataTest, KeysAreSpelledExactly) {
  EXPECT_EQ(StandardSaveData::KeyCoin, "Coin");
  EXPECT_EQ(StandardSaveData::KeyStageLevel, "StageLevel");
  EXPECT_EQ(StandardSaveData::KeyAttackLevel, "AttackLevel");
  EXPECT_EQ(StandardSaveData::KeyRapidFireLevel, "RapidFireLevel");
  EXPECT_EQ(StandardSaveData::KeyBarrierLevel, "BarrierLevel");
  EXPECT_EQ(StandardSaveData::KeyIsSoundMute, "IsSoundMute");
  EXPECT_EQ(StandardSaveData::KeyIsVibrationMute, "IsVibrationMute");
}

struct LevelKey {
  const char* key;
  std::function<void(int)> save;
  std::function<int()> load;
};

class LevelKeyTest : public StandardSaveDataTest, public ::testing::WithParamInterface<LevelKey> {};

TEST_P(LevelKeyTest, SavesAs32BitIntUnderItsKeyAndLoadsAnyValueAsGiven) {
  for (int value : {1, 2, 31, 0, -3, INT_MAX, INT_MIN}) {
    GetParam().save(value);
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, 12345), value);
    EXPECT_EQ(GetParam().load(), value);
  }
  // Written elsewhere, seen at once: there is no cache between the functions and the store.
  PlayerPrefs::SetInt(GetParam().key, 77);
  EXPECT_EQ(GetParam().load(), 77);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LevelKeyTest,
    ::testing::Values(LevelKey{"StageLevel", StandardSaveData::SaveStageLevel, StandardSaveData::LoadStageLevel},
                      LevelKey{"AttackLevel", StandardSaveData::SaveAttackLevel, StandardSaveData::LoadAttackLevel},
                      LevelKey{"RapidFireLevel", StandardSaveData::SaveRapidFireLevel,
                               StandardSaveData::LoadRapidFireLevel},
                      LevelKey{"BarrierLevel", StandardSaveData::SaveBarrierLevel, StandardSaveData::LoadBarrierLevel}),
    [](const ::testing::TestParamInfo<LevelKey>& testCase) { return std::string(testCase.param.key); });

struct FlagKey {
  const char* key;
  std::function<void(bool)> save;
  std::function<bool()> load;
};

class FlagKeyTest : public StandardSaveDataTest, public ::testing::WithParamInterface<FlagKey> {};

TEST_P(FlagKeyTest, SavesOneOrZero) {
  GetParam().save(true);
  EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, -1), 1);
  EXPECT_TRUE(GetParam().load());
  GetParam().save(false);
  EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, -1), 0);
  EXPECT_FALSE(GetParam().load());
}

TEST_P(FlagKeyTest, OnlyAStoredOneReadsAsTrue) {
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {INT_MAX, false}};
  for (auto [stored, expected] : cases) {
    PlayerPrefs::SetInt(GetParam().key, stored);
    EXPECT_EQ(GetParam().load(), expected) << stored;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FlagKeyTest,
    ::testing::Values(FlagKey{"IsSoundMute", StandardSaveData::SaveIsSoundMute, StandardSaveData::LoadIsSoundMute},
                      FlagKey{"IsVibrationMute", StandardSaveData::SaveIsVibrationMute,
                              StandardSaveData::LoadIsVibrationMute}),
    [](const ::testing::TestParamInfo<FlagKey>& testCase) { return std::string(testCase.param.key); });

TEST_F(StandardSaveDataTest, CoinIsA32BitFloatUnderCoin) {
  StandardSaveData::SaveCoin(1234.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Coin", -1.0f), 1234.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", -1), -1);
  EXPECT_EQ(StandardSaveData::LoadCoin(), 1234.5f);
}

TEST_F(StandardSaveDataTest, ACoinGainPast2To24IsLostInFloatArithmetic) {
  StandardSaveData::SaveCoin(16777216.0f);
  float coin = StandardSaveData::LoadCoin();
  coin += 1.0f;
  StandardSaveData::SaveCoin(coin);
  EXPECT_EQ(StandardSaveData::LoadCoin(), 16777216.0f);
}

TEST_F(StandardSaveDataTest, CoinStaysBitExactThroughTheDatabase) {
  testing_support::TempDir dir;
  const float balances[] = {0.1f, 16777216.0f, 16777218.0f, 3.0e38f, 999999.9f};
  for (float balance : balances) {
    PlayerPrefs::SetStore(engine::SqlitePreferenceStore::OpenInFolder(dir.Path()));
    StandardSaveData::SaveCoin(balance);
    PlayerPrefs::SetStore(engine::SqlitePreferenceStore::OpenInFolder(dir.Path()));
    EXPECT_EQ(StandardSaveData::LoadCoin(), balance);
  }
}

TEST_F(StandardSaveDataTest, ClearingTheStoreBringsBackEveryDefault) {
  StandardSaveData::SaveCoin(50.0f);
  StandardSaveData::SaveStageLevel(9);
  StandardSaveData::SaveAttackLevel(4);
  StandardSaveData::SaveRapidFireLevel(5);
  StandardSaveData::SaveBarrierLevel(6);
  StandardSaveData::SaveIsSoundMute(true);
  StandardSaveData::SaveIsVibrationMute(true);
  PlayerPrefs::DeleteAll();
  ExpectDefaults();
}

TEST_F(StandardSaveDataTest, AValueOfAnotherTypeUnderAKeyLoadsTheDefault) {
  PlayerPrefs::SetString("StageLevel", "7");
  PlayerPrefs::SetInt("Coin", 300);
  PlayerPrefs::SetFloat("IsSoundMute", 1.0f);
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 1);
  EXPECT_EQ(StandardSaveData::LoadCoin(), 0.0f);
  EXPECT_FALSE(StandardSaveData::LoadIsSoundMute());
}

}  // namespace
