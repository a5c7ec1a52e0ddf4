/*
 * Checks how the player's progress is kept in PlayerPrefs: key names, stored types, defaults, and
 * the repair of values the game cannot use. Most tests run on a fresh in-memory store, while those
 * about persistence reopen an SQLite store in a temporary folder so that reads come from the file.
 * PlayerPrefs holds one global store, so each fixture installs its own before a test and removes
 * it afterwards. Tables of save and load functions let the same test body run for every level key
 * and both flags. Many checks go past StandardSaveData and read the store directly, to separate
 * what is stored from what is loaded.
 */
#include "data/StandardSaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

using engine::PlayerPrefs;

namespace {

// Each test starts with an empty store, and removing it in TearDown keeps saved values from
// leaking into whatever test runs next.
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
  // The names are written out as literals on purpose: renaming a key would leave values in
  // existing save files unread, and the player would be back at the defaults.
  EXPECT_EQ(StandardSaveData::KeyCoin, "Coin");
  EXPECT_EQ(StandardSaveData::KeyStageLevel, "StageLevel");
  EXPECT_EQ(StandardSaveData::KeyAttackLevel, "AttackLevel");
  EXPECT_EQ(StandardSaveData::KeyRapidFireLevel, "RapidFireLevel");
  EXPECT_EQ(StandardSaveData::KeyBarrierLevel, "BarrierLevel");
  EXPECT_EQ(StandardSaveData::KeyIsSoundMute, "IsSoundMute");
  EXPECT_EQ(StandardSaveData::KeyIsVibrationMute, "IsVibrationMute");
}

// One row per level key, pairing the raw key with its save and load functions. Because save is
// declared as returning void, the result of the wrapped function is dropped.
struct LevelKey {
  const char* key;
  std::function<void(int)> save;
  std::function<int()> load;
};

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelKeyTest : public StandardSaveDataTest, public ::testing::WithParamInterface<LevelKey> {};

TEST_P(LevelKeyTest, SavesAs32BitIntUnderItsKeyAndLoadsAnyPlayableValueAsGiven) {
  for (int value : {1, 2, 31, INT_MAX}) {
    GetParam().save(value);
    // The fallback 12345 is none of the values saved here, so a value missing from the store or
    // written under another key cannot pass unnoticed.
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, 12345), value);
    EXPECT_EQ(GetParam().load(), value);
  }
  // Below 1 no table has a row: it is saved as given but loads as 1.
  for (int value : {0, -3, INT_MIN}) {
    // The raw read must still show the value as given, for example -3, while load gives 1. This
    // places the clamp in loading, not in saving.
    GetParam().save(value);
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, 12345), value);
    EXPECT_EQ(GetParam().load(), 1);
  }
  // Written elsewhere, seen at once: there is no cache between the functions and the store.
  EXPECT_TRUE(PlayerPrefs::SetInt(GetParam().key, 77));
  EXPECT_EQ(GetParam().load(), 77);
}

// The key doubles as the test name, which works because GoogleTest accepts only letters, digits
// and underscores there and the keys hold nothing else.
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
  // The fallback -1 is neither 1 nor 0, so a flag that was never written fails both raw checks.
  EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, -1), 1);
  EXPECT_TRUE(GetParam().load());
  GetParam().save(false);
  EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, -1), 0);
  EXPECT_FALSE(GetParam().load());
}

TEST_P(FlagKeyTest, OnlyAStoredOneReadsAsTrue) {
  // Loading compares with 1 instead of testing for non-zero, so 2, -1 and INT_MAX all read as
  // false.
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {INT_MAX, false}};
  for (auto [stored, expected] : cases) {
    EXPECT_TRUE(PlayerPrefs::SetInt(GetParam().key, stored));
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
  // Entries are typed: asking for the float entry as an int returns the fallback instead of a
  // converted 1234.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", -1), -1);
  EXPECT_EQ(StandardSaveData::LoadCoin(), 1234.5f);
}

TEST_F(StandardSaveDataTest, ACoinGainPast2To24IsLostInFloatArithmetic) {
  // 16777216 is 2^24, above which neighbouring floats are 2 apart. Adding 1 gives 16777217, which
  // has no float of its own and rounds back to 16777216, so the gain vanishes before it is saved.
  StandardSaveData::SaveCoin(16777216.0f);
  float coin = StandardSaveData::LoadCoin();
  coin += 1.0f;
  StandardSaveData::SaveCoin(coin);
  EXPECT_EQ(StandardSaveData::LoadCoin(), 16777216.0f);
}

TEST_F(StandardSaveDataTest, CoinStaysBitExactThroughTheDatabase) {
  testing_support::TempDir dir;
  // The set covers a fraction with no exact binary form, both sides of the 2^24 step, a value near
  // the top of the float range and a large balance with a fraction. Any detour through decimal
  // text with too few digits would change some of them.
  const float balances[] = {0.1f, 16777216.0f, 16777218.0f, 3.0e38f, 999999.9f};
  for (float balance : balances) {
    PlayerPrefs::SetStore(nullptr);  // one store on the file at a time
    PlayerPrefs::SetStore(engine::SqlitePreferenceStore::OpenInFolder(dir.Path()));
    EXPECT_TRUE(StandardSaveData::SaveCoin(balance));
    PlayerPrefs::SetStore(nullptr);  // one store on the file at a time
    // Reopening between save and load makes the value come from the file and not from anything the
    // first store held in memory.
    PlayerPrefs::SetStore(engine::SqlitePreferenceStore::OpenInFolder(dir.Path()));
    EXPECT_EQ(StandardSaveData::LoadCoin(), balance);
  }
}

TEST_F(StandardSaveDataTest, ClearingTheStoreBringsBackEveryDefault) {
  // Every value saved here differs from its default, so an entry that survived DeleteAll would
  // show up in ExpectDefaults.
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
  // A mismatched type is not converted: the text "7" does not load as stage 7, the int 300 not as
  // 300 coins, and the float 1.0 not as a set flag.
  EXPECT_TRUE(PlayerPrefs::SetString("StageLevel", "7"));
  EXPECT_TRUE(PlayerPrefs::SetInt("Coin", 300));
  EXPECT_TRUE(PlayerPrefs::SetFloat("IsSoundMute", 1.0f));
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 1);
  EXPECT_EQ(StandardSaveData::LoadCoin(), 0.0f);
  EXPECT_FALSE(StandardSaveData::LoadIsSoundMute());
}

// A save file holding what no table can serve (written by another tool, or by an older build)
// still plays: the value is repaired on load, with a warning naming the key, and the file keeps
// the stored value until the game next saves that key.
struct UnplayableValue {
  const char* name;
  std::string_view key;
  std::function<bool()> store;  // puts the value into the active store
  // Levels and coins share one float column so that a single test body serves both; level cases
  // convert through AsFloat.
  std::function<float()> load;
  float repaired;
  // Each save starts from the loaded value, as the game would, so the number written builds on the
  // repaired value and not on the broken one.
  std::function<bool()> save;  // what the game saves next
  float saved;
};

// Runs on a real database file, because the point is what stays in the file after a load. The
// folder is a member, so it is created before SetUp opens the store and outlives the closing in
// TearDown.
class UnplayableValueTest : public ::testing::TestWithParam<UnplayableValue> {
 protected:
  void SetUp() override { PlayerPrefs::SetStore(engine::SqlitePreferenceStore::OpenInFolder(_dir.Path())); }
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
  // The old store is dropped before the new one opens, which keeps a single store on the file and
  // makes later reads come from disk.
  void Reopen() {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetStore(engine::SqlitePreferenceStore::OpenInFolder(_dir.Path()));
  }
  testing_support::TempDir _dir;
};

// Goes through store, load, reopen, save and reopen. A load may repair only what it returns; the
// file may change only at the save, after which the value loads with no warning.
TEST_P(UnplayableValueTest, LoadsRepairedAndIsWrittenBackOnlyByTheNextSave) {
  const UnplayableValue& value = GetParam();
  ASSERT_TRUE(value.store());
  Reopen();
  // The key is read both as float and as int because a case may have stored either. The two
  // results are kept to compare with the file after loading.
  const float stored = PlayerPrefs::GetFloat(value.key, 7.0f);
  const int storedInt = PlayerPrefs::GetInt(value.key, 7);
  {
    // The capture is confined to this block so that it counts only the messages of the two loads.
    // The second load must return the repaired value again without another warning.
    engine::LogCapture log;
    EXPECT_EQ(value.load(), value.repaired);
    EXPECT_EQ(value.load(), value.repaired);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"" + std::string(value.key) + "\""));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "one warning per key, not one per load";
  }
  Reopen();
  // Loading repaired nothing in the file.
  EXPECT_EQ(PlayerPrefs::GetInt(value.key, 7), storedInt);
  const float after = PlayerPrefs::GetFloat(value.key, 7.0f);
  // NaN never equals itself, so the NULL coin needs the second arm; plain equality would fail
  // although nothing had changed.
  EXPECT_TRUE(after == stored || (std::isnan(after) && std::isnan(stored)));
  ASSERT_TRUE(value.save());
  Reopen();
  // A fresh capture, since the earlier one had to contain a warning and this one must contain
  // none.
  engine::LogCapture log;
  EXPECT_EQ(value.load(), value.saved);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// Exact for the small levels used here, so comparing the results with == is sound.
float AsFloat(int level) { return static_cast<float>(level); }

// Each row gives the stored value, what it loads as, and what the next save leaves. StageMinusFive
// stores -5, loads 1, saves 1 + 1 and then loads 2; CoinInfinite loads 0, saves 0 + 150 and then
// loads 150.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnplayableValueTest,
    ::testing::Values(
        UnplayableValue{"StageZero", StandardSaveData::KeyStageLevel,
                        [] { return PlayerPrefs::SetInt(StandardSaveData::KeyStageLevel, 0); },
                        [] { return AsFloat(StandardSaveData::LoadStageLevel()); }, 1.0f,
                        [] { return StandardSaveData::SaveStageLevel(StandardSaveData::LoadStageLevel() + 1); }, 2.0f},
        UnplayableValue{"StageMinusFive", StandardSaveData::KeyStageLevel,
                        [] { return PlayerPrefs::SetInt(StandardSaveData::KeyStageLevel, -5); },
                        [] { return AsFloat(StandardSaveData::LoadStageLevel()); }, 1.0f,
                        [] { return StandardSaveData::SaveStageLevel(StandardSaveData::LoadStageLevel() + 1); }, 2.0f},
        UnplayableValue{"AttackLevelZero", StandardSaveData::KeyAttackLevel,
                        [] { return PlayerPrefs::SetInt(StandardSaveData::KeyAttackLevel, 0); },
                        [] { return AsFloat(StandardSaveData::LoadAttackLevel()); }, 1.0f,
                        [] {
                          // This case saves through the combined level and coin function, so that
                          // route is shown to replace a broken level as well.
                          return StandardSaveData::SaveLevelAndCoin(StandardSaveData::KeyAttackLevel,
                                                                    StandardSaveData::LoadAttackLevel() + 1, 0.0f);
                        },
                        2.0f},
        UnplayableValue{"RapidFireLevelMinusOne", StandardSaveData::KeyRapidFireLevel,
                        [] { return PlayerPrefs::SetInt(StandardSaveData::KeyRapidFireLevel, -1); },
                        [] { return AsFloat(StandardSaveData::LoadRapidFireLevel()); }, 1.0f,
                        [] { return StandardSaveData::SaveRapidFireLevel(StandardSaveData::LoadRapidFireLevel() + 1); },
                        2.0f},
        UnplayableValue{"BarrierLevelLowest", StandardSaveData::KeyBarrierLevel,
                        [] { return PlayerPrefs::SetInt(StandardSaveData::KeyBarrierLevel, INT_MIN); },
                        [] { return AsFloat(StandardSaveData::LoadBarrierLevel()); }, 1.0f,
                        [] { return StandardSaveData::SaveBarrierLevel(StandardSaveData::LoadBarrierLevel() + 1); },
                        2.0f},
        // SQLite keeps a NaN as NULL: this is the NULL coin.
        UnplayableValue{"CoinNull", StandardSaveData::KeyCoin,
                        [] { return PlayerPrefs::SetFloat(StandardSaveData::KeyCoin, std::nanf("")); },
                        [] { return StandardSaveData::LoadCoin(); }, 0.0f,
                        [] { return StandardSaveData::SaveCoin(StandardSaveData::LoadCoin() + 150.0f); }, 150.0f},
        UnplayableValue{"CoinInfinite", StandardSaveData::KeyCoin,
                        [] { return PlayerPrefs::SetFloat(StandardSaveData::KeyCoin, INFINITY); },
                        [] { return StandardSaveData::LoadCoin(); }, 0.0f,
                        [] { return StandardSaveData::SaveCoin(StandardSaveData::LoadCoin() + 150.0f); }, 150.0f}),
    testing_support::ByName());

}  // namespace
