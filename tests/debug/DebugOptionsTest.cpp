/*
 * Checks the debug options from three sides: the list of entries a panel would show, the save data
 * they read and write, and the change events they raise. The fixture puts a recording store behind
 * PlayerPrefs, so a test can compare the exact sequence of saves and not just the final values.
 * Tests that first seed data clear that record before the action they examine. Entries are reached
 * both through Find, as a panel would, and through the methods directly. Tests that need game
 * objects, the log or the registry create a headless platform of their own.
 */
#include "debug/DebugOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "data/StandardSaveData.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptionRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/ParamName.h"

namespace {

using engine::DebugOptionKind;

// The memory store, writing down every save in order ("StageLevel=12").
class RecordingStore final : public engine::IPreferenceStore {
 public:
  // Keeps a reference to the caller's list, which therefore has to outlive the store.
  explicit RecordingStore(std::vector<std::string>& writes) : _writes(writes) {}
  // Reads pass straight through and leave no trace in the record, so a test may load values
  // without disturbing the expected writes.
  std::int32_t GetInt(std::string_view key, std::int32_t d) override { return _store.GetInt(key, d); }
  float GetFloat(std::string_view key, float d) override { return _store.GetFloat(key, d); }
  std::string GetString(std::string_view key, std::string_view d) override { return _store.GetString(key, d); }
  using IPreferenceStore::SetAll;
  // Int and float writes are noted in batch order before the batch is forwarded. Other value types
  // reach the memory store without a note. A float goes through std::to_string, which prints six
  // decimals, so zero coins appear as "Coin=0.000000".
  bool SetAll(std::span<const engine::PreferenceWrite> writes) override {
    for (const engine::PreferenceWrite& write : writes) {
      if (const auto* value = std::get_if<std::int32_t>(&write.value)) {
        _writes.push_back(std::string(write.key) + "=" + std::to_string(*value));
      } else if (const auto* coin = std::get_if<float>(&write.value)) {
        _writes.push_back(std::string(write.key) + "=" + std::to_string(static_cast<double>(*coin)));
      }
    }
    return _store.SetAll(writes);
  }
  bool HasKey(std::string_view key) override { return _store.HasKey(key); }
  void DeleteKey(std::string_view key) override { _store.DeleteKey(key); }
  // A full wipe is noted as one entry, whereas DeleteKey is forwarded without a note.
  void DeleteAll() override {
    _writes.push_back("DeleteAll");
    _store.DeleteAll();
  }

 private:
  std::vector<std::string>& _writes;
  engine::MemoryPreferenceStore _store;
};

class DebugOptionsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so `writes` exists when the store takes its
  // reference. `options` also exists by then, so it has to look up the store when a value is used,
  // not when it is constructed.
  DebugOptionsTest() { engine::PlayerPrefs::SetStore(std::make_unique<RecordingStore>(writes)); }
  // The body runs before the members are destroyed, so the recording store is replaced while the
  // list it refers to is still alive.
  ~DebugOptionsTest() override { engine::PlayerPrefs::SetStore(nullptr); }

  // Takes the levels in the order attack, barrier, rapid fire, the same order as the rows of
  // kLevelsOfStage.
  static void SaveLevels(int attack, int barrier, int rapidFire) {
    StandardSaveData::SaveAttackLevel(attack);
    StandardSaveData::SaveBarrierLevel(barrier);
    StandardSaveData::SaveRapidFireLevel(rapidFire);
  }

  std::vector<std::string> writes;
  DebugOptions options;
};

// --- the entries ---

struct EntryCase {
  const char* name;
  const char* displayName;
  DebugOptionKind kind;
  // Compared for fields only; the 1 in the button rows is filler.
  double increment;
  // An empty value is an expectation too: the option must then have no range at all.
  std::optional<engine::DebugRange> range;
};

// The static local is built on the first call, so the table is ready for whichever user asks
// first. The row order matters, because the declaration order test compares against it.
const std::vector<EntryCase>& ExpectedEntries() {
  static const std::vector<EntryCase> entries = {
      {"AllDelete", "全データ削除", DebugOptionKind::Button, 1, std::nullopt},
      {"SelectStage", "ステージ数選択", DebugOptionKind::IntField, 1, engine::DebugRange{1, 999}},
      {"SelectStageAndLevel", "ステージ数選択(&適正レベル化)", DebugOptionKind::IntField, 1,
       engine::DebugRange{1, 999}},
      {"SecondRound", "2周目開始(&適正レベル化)", DebugOptionKind::Button, 1, std::nullopt},
      {"ThirdRound", "3周目開始(&適正レベル化)", DebugOptionKind::Button, 1, std::nullopt},
      {"FourthRound", "4周目開始(&適正レベル化)", DebugOptionKind::Button, 1, std::nullopt},
      {"AttackLevel", "攻撃レベル", DebugOptionKind::IntField, 1, engine::DebugRange{1, 999}},
      {"RapidFireLevel", "連射速度レベル", DebugOptionKind::IntField, 1, engine::DebugRange{1, 24}},
      {"BarrierLevel", "バリアレベル", DebugOptionKind::IntField, 1, engine::DebugRange{1, 999}},
      {"Coin", "コイン数", DebugOptionKind::FloatField, 100000, std::nullopt},
      {"SetInActiveAd", "広告非表示化", DebugOptionKind::Button, 1, std::nullopt},
      {"SetActiveAd", "広告表示化", DebugOptionKind::Button, 1, std::nullopt},
      {"UpdateUI", "画面更新(タイトル画面のみ機能)", DebugOptionKind::Button, 1, std::nullopt},
  };
  return entries;
}

// Comparing the whole list of names catches a missing, an extra and a misplaced entry alike.
TEST_F(DebugOptionsTest, ListsEveryEntryInDeclarationOrder) {
  std::vector<std::string> names;
  for (const auto& option : options.Options()) names.push_back(option.name);
  std::vector<std::string> expected;
  for (const EntryCase& entry : ExpectedEntries()) expected.push_back(entry.name);
  EXPECT_EQ(names, expected);
}

class DebugOptionsEntryTest : public DebugOptionsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DebugOptionsEntryTest, PresentsItsDisplayNameStepAndRange) {
  const EntryCase& expected = GetParam();
  const engine::DebugOption* option = options.Find(expected.name);
  // Has to stop the test here, since the lines below dereference the option.
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->displayName, expected.displayName);
  EXPECT_EQ(option->kind, expected.kind);
  EXPECT_FALSE(option->sortPriority.has_value());
  if (option->IsField()) {
    EXPECT_EQ(option->increment, expected.increment);
    EXPECT_TRUE(option->get && option->set);
  } else {
    EXPECT_TRUE(static_cast<bool>(option->press));
  }
  // An ASSERT, so that a range missing on the option's side ends the test before it is
  // dereferenced below.
  ASSERT_EQ(option->range.has_value(), expected.range.has_value());
  if (expected.range) {
    EXPECT_EQ(option->range->min, expected.range->min);
    EXPECT_EQ(option->range->max, expected.range->max);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, DebugOptionsEntryTest, ::testing::ValuesIn(ExpectedEntries()),
                         testing_support::ByName());

// --- fields read and write the save data on every use ---

TEST_F(DebugOptionsTest, FieldsReadTheSaveDataAfreshEachTime) {
  // Nothing has been saved yet, so these are the defaults: stage 1 and no coins.
  EXPECT_EQ(options.SelectStage(), 1);
  EXPECT_EQ(options.Coin(), 0.0f);
  StandardSaveData::SaveStageLevel(40);
  StandardSaveData::SaveCoin(2.5f);
  // Three different numbers, so a getter wired to the wrong level would show.
  SaveLevels(3, 4, 5);
  EXPECT_EQ(options.SelectStage(), 40);
  EXPECT_EQ(options.SelectStageAndLevel(), 40);
  EXPECT_EQ(options.AttackLevel(), 3);
  EXPECT_EQ(options.BarrierLevel(), 4);
  EXPECT_EQ(options.RapidFireLevel(), 5);
  EXPECT_EQ(options.Coin(), 2.5f);
  // 2.5 is exact in binary, so passing through float loses nothing and plain equality works.
  EXPECT_EQ(options.Find("Coin")->get(), 2.5);
}

// The ranges in the entries limit the panel, not the setters. RapidFireLevel is listed as 1 to 24,
// yet 99 is saved as given, and stage 0 and attack -3 go through the same way.
TEST_F(DebugOptionsTest, SettersSaveWhatTheyAreGivenOutsideThePanelsRange) {
  options.Find("RapidFireLevel")->set(99);
  options.Find("SelectStage")->set(0);
  options.SetAttackLevel(-3);
  options.SetBarrierLevel(1000);
  // 16777217 is 2^24 + 1, which a float cannot hold. The literal already rounds to 16777216 before
  // the call, and that is the number expected in the record.
  options.SetCoin(16777217.0f);
  EXPECT_EQ(writes, (std::vector<std::string>{"RapidFireLevel=99", "StageLevel=0", "AttackLevel=-3",
                                              "BarrierLevel=1000", "Coin=16777216.000000"}));
}

// --- SelectStageAndLevel ---

// The levels of every stage 1 to 45 as the design table lists them: attack, barrier, rapid fire.
struct Levels {
  int attack;
  int barrier;
  int rapidFire;
};
// Indexed directly by stage number, so the unused row 0 must stay or every stage would read its
// neighbour's levels. From stage 31 on the rows stay the same for five stages at a time: 31 to 35,
// 36 to 40 and 41 to 45.
const Levels kLevelsOfStage[46] = {
    {0, 0, 0},  // no stage 0
    {1, 1, 1},    {2, 1, 1},    {3, 3, 2},    {4, 4, 3},    {5, 4, 3},    {6, 5, 4},    {7, 7, 4},    {8, 7, 5},
    {8, 7, 6},    {9, 9, 6},    {10, 9, 6},   {11, 10, 6},  {11, 11, 6},  {12, 12, 7},  {13, 13, 7},  {15, 13, 7},
    {15, 15, 7},  {16, 15, 7},  {16, 16, 7},  {16, 16, 7},  {17, 17, 7},  {18, 17, 8},  {19, 18, 8},  {20, 20, 8},
    {20, 20, 8},  {21, 21, 8},  {22, 22, 8},  {24, 23, 8},  {24, 24, 8},  {25, 25, 8},  {25, 25, 10}, {25, 25, 10},
    {25, 25, 10}, {25, 25, 10}, {25, 25, 10}, {30, 30, 10}, {30, 30, 10}, {30, 30, 10}, {30, 30, 10}, {30, 30, 10},
    {35, 35, 10}, {35, 35, 10}, {35, 35, 10}, {35, 35, 10}, {35, 35, 10},
};

class SelectStageAndLevelTest : public DebugOptionsTest, public ::testing::WithParamInterface<int> {};

// The coins are seeded with 5000 so that the reset to zero is a real change, and the clear then
// drops the seeding from the record. For stage 12 the expected sequence is StageLevel=12,
// Coin=0.000000, AttackLevel=11, BarrierLevel=10, RapidFireLevel=6. Any further save would also
// fail the comparison.
TEST_P(SelectStageAndLevelTest, SavesTheStageNoCoinsAndTheRowsLevelsInThatOrder) {
  const int stage = GetParam();
  const Levels& levels = kLevelsOfStage[stage];
  StandardSaveData::SaveCoin(5000.0f);
  writes.clear();
  options.SetSelectStageAndLevel(stage);
  EXPECT_EQ(writes, (std::vector<std::string>{"StageLevel=" + std::to_string(stage), "Coin=0.000000",
                                              "AttackLevel=" + std::to_string(levels.attack),
                                              "BarrierLevel=" + std::to_string(levels.barrier),
                                              "RapidFireLevel=" + std::to_string(levels.rapidFire)}));
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), stage);
  EXPECT_EQ(StandardSaveData::LoadCoin(), 0.0f);
}

// Range leaves out its end value, so this runs stages 1 to 45, which are the filled rows of the
// table.
INSTANTIATE_TEST_SUITE_P(EveryRow, SelectStageAndLevelTest, ::testing::Range(1, 46),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                           return "Stage" + std::to_string(testCase.param);
                         });

// Goes through the listed entry instead of the method, so the link between the entry and its
// setter is covered too. The numbers are written out here and do not depend on the table above.
TEST_F(DebugOptionsTest, StageTwelveGetsAttackElevenBarrierTenRapidFireSix) {
  options.Find("SelectStageAndLevel")->set(12);
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 12);
  EXPECT_EQ(StandardSaveData::LoadCoin(), 0.0f);
  EXPECT_EQ(StandardSaveData::LoadAttackLevel(), 11);
  EXPECT_EQ(StandardSaveData::LoadBarrierLevel(), 10);
  EXPECT_EQ(StandardSaveData::LoadRapidFireLevel(), 6);
}

// 33 lies inside a block of equal rows, so a lookup that knew just the first stage of a block
// would fail here.
TEST_F(DebugOptionsTest, StageThirtyThreeGetsTheRowOfThirtyOneToThirtyFive) {
  options.SetSelectStageAndLevel(33);
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), 33);
  EXPECT_EQ(StandardSaveData::LoadAttackLevel(), 25);
  EXPECT_EQ(StandardSaveData::LoadBarrierLevel(), 25);
  EXPECT_EQ(StandardSaveData::LoadRapidFireLevel(), 10);
}

class SelectStageOffTheTableTest : public DebugOptionsTest, public ::testing::WithParamInterface<int> {};

// A stage without a row is still saved and still costs the coins, but no level is written. The
// seeded levels 7, 8 and 9 differ from each other, so a swap or a fallback to some row would be
// noticed.
TEST_P(SelectStageOffTheTableTest, SavesTheStageAndNoCoinsAndLeavesTheLevels) {
  SaveLevels(7, 8, 9);
  StandardSaveData::SaveCoin(300.0f);
  writes.clear();
  options.SetSelectStageAndLevel(GetParam());
  EXPECT_EQ(writes, (std::vector<std::string>{"StageLevel=" + std::to_string(GetParam()), "Coin=0.000000"}));
  EXPECT_EQ(StandardSaveData::LoadAttackLevel(), 7);
  EXPECT_EQ(StandardSaveData::LoadBarrierLevel(), 8);
  EXPECT_EQ(StandardSaveData::LoadRapidFireLevel(), 9);
}

// 46 is the first stage past the table and 999 the top of the entry's range; 0 and -1 lie below
// it.
INSTANTIATE_TEST_SUITE_P(Stages, SelectStageOffTheTableTest, ::testing::Values(46, 999, 0, -1),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the sign is spelled out: -1 becomes "Minus1".
                           return testCase.param < 0 ? "Minus" + std::to_string(-testCase.param)
                                                     : "Stage" + std::to_string(testCase.param);
                         });

// --- the round buttons ---

struct RoundCase {
  // Also the key by which the test finds the button.
  const char* name;
  // The complete record expected from one press, in order.
  std::vector<std::string> writes;
};

class DebugOptionsRoundTest : public DebugOptionsTest, public ::testing::WithParamInterface<RoundCase> {};

// The coins come last here, whereas SetSelectStageAndLevel resets them right after the stage. The
// two paths therefore cannot share one expected order.
TEST_P(DebugOptionsRoundTest, WritesStageAttackBarrierRapidFireThenNoCoins) {
  StandardSaveData::SaveCoin(900.0f);
  writes.clear();
  options.Find(GetParam().name)->press();
  EXPECT_EQ(writes, GetParam().writes);
}

// The rounds start 30 stages apart, at 31, 61 and 91. The last two lie beyond the 45 stages of
// kLevelsOfStage, where SetSelectStageAndLevel would leave the levels alone, so the buttons need
// levels of their own.
INSTANTIATE_TEST_SUITE_P(
    Rounds, DebugOptionsRoundTest,
    ::testing::Values(
        RoundCase{"SecondRound",
                  {"StageLevel=31", "AttackLevel=25", "BarrierLevel=25", "RapidFireLevel=10", "Coin=0.000000"}},
        RoundCase{"ThirdRound",
                  {"StageLevel=61", "AttackLevel=48", "BarrierLevel=47", "RapidFireLevel=14", "Coin=0.000000"}},
        RoundCase{"FourthRound",
                  {"StageLevel=91", "AttackLevel=71", "BarrierLevel=71", "RapidFireLevel=17", "Coin=0.000000"}}),
    testing_support::ByName());

// Ties the button's levels to the table: both must give 25, 25 and 10 for stage 31. If one is
// changed, the other has to follow.
TEST_F(DebugOptionsTest, TheSecondRoundSavesTheLevelsOfStageThirtyOne) {
  options.SecondRound();
  const Levels& row = kLevelsOfStage[31];
  EXPECT_EQ(StandardSaveData::LoadAttackLevel(), row.attack);
  EXPECT_EQ(StandardSaveData::LoadBarrierLevel(), row.barrier);
  EXPECT_EQ(StandardSaveData::LoadRapidFireLevel(), row.rapidFire);
}

// --- AllDelete ---

TEST_F(DebugOptionsTest, AllDeleteBringsBackTheDefaultsButNotTheLiveMuteFlags) {
  engine::HeadlessPlatform platform;
  engine::GameObject* services = engine::GameObject::Create("Services");
  AudioManager& audio = services->AddComponent<AudioManager>();
  Vibration& vibration = services->AddComponent<Vibration>();
  // Each mute setting exists twice, as a field on the live component and as a saved value. Both
  // copies are set, so the checks at the end can tell which one the wipe reaches.
  audio._IsSoundMute = true;
  vibration._muteVibration = true;
  options.ThirdRound();
  // Has to follow ThirdRound, which writes zero coins itself. The other way round the coins would
  // be zero before the wipe, and the check for zero would prove nothing.
  options.SetCoin(12345.0f);
  StandardSaveData::SaveIsSoundMute(true);
  StandardSaveData::SaveIsVibrationMute(true);

  options.Find("AllDelete")->press();

  EXPECT_EQ(options.SelectStage(), 1);
  EXPECT_EQ(options.Coin(), 0.0f);
  EXPECT_EQ(options.AttackLevel(), 1);
  EXPECT_EQ(options.BarrierLevel(), 1);
  EXPECT_EQ(options.RapidFireLevel(), 1);
  EXPECT_FALSE(StandardSaveData::LoadIsSoundMute());
  EXPECT_FALSE(StandardSaveData::LoadIsVibrationMute());
  EXPECT_TRUE(audio._IsSoundMute);
  EXPECT_TRUE(vibration._muteVibration);
}

// --- UpdateUI outside the title ---

TEST_F(DebugOptionsTest, UpdateUIOutsideTheTitleLogsTheMissingManagerAndDoesNothingElse) {
  engine::HeadlessPlatform platform;
  engine::LogCapture log;
  options.Find("UpdateUI")->press();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Type : TitleManager"));
  // With a single entry in the log, the missing manager causes no follow-up errors.
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(writes.empty());
}

// --- start-up and the change events ---

TEST_F(DebugOptionsTest, OnStartupCreatesTheInstanceAndRegistersIt) {
  engine::HeadlessPlatform platform;
  DebugOptions::OnStartup();
  DebugOptions* current = DebugOptions::Current();
  // Current is dereferenced further down, so a null has to end the test here.
  ASSERT_NE(current, nullptr);
  const auto& containers = engine::DebugOptionRegistry::Current().Containers();
  ASSERT_EQ(containers.size(), 1u);
  EXPECT_EQ(containers[0].get(), current);
  // Compares addresses, so the registry must hand out the instance's own option and not a copy of
  // it.
  EXPECT_EQ(engine::DebugOptionRegistry::Current().Find("SelectStageAndLevel"), current->Find("SelectStageAndLevel"));
}

TEST_F(DebugOptionsTest, OnPropertyChangedCallsBothEventsHandlersInSubscriptionOrder) {
  std::vector<std::string> calls;
  auto own = [&](const char* who) {
    // `who` is captured by value, because the parameter is gone by the time the handler runs.
    return options.PropertyChanged().Subscribe([&calls, who, this](const DebugOptionsPropertyChanged& e) {
      EXPECT_EQ(e.sender, &options);
      calls.push_back(std::string(who) + ":" + e.propertyName);
    });
  };
  auto standard = [&](const char* who) {
    return options.InterfacePropertyChangedEventHandler().Subscribe(
        [&calls, who, this](const engine::PropertyChangedEvent& e) {
          EXPECT_EQ(e.sender, &options);
          calls.push_back(std::string(who) + ":" + e.args.propertyName);
        });
  };
  // The subscriptions are interleaved on purpose. The result still lists both own handlers before
  // the standard ones, so the order between the two events is fixed and subscription order counts
  // only within an event.
  engine::Disposable standardFirst = standard("standard1");
  engine::Disposable ownFirst = own("own1");
  engine::Disposable ownSecond = own("own2");
  engine::Disposable standardSecond = standard("standard2");

  options.OnPropertyChanged("Coin");
  EXPECT_EQ(calls, (std::vector<std::string>{"own1:Coin", "own2:Coin", "standard1:Coin", "standard2:Coin"}));

  calls.clear();
  // Removes the first handler of each event; the remaining ones must keep their places.
  ownFirst.Dispose();
  standardFirst.Dispose();
  options.OnPropertyChanged("SelectStage");
  EXPECT_EQ(calls, (std::vector<std::string>{"own2:SelectStage", "standard2:SelectStage"}));

  // The panel's view of the standard event is the same stream.
  engine::Disposable panel = options.PropertyChangedNotifications().Subscribe(
      [&calls](const engine::PropertyChangedEvent& e) { calls.push_back("panel:" + e.args.propertyName); });
  calls.clear();
  options.OnPropertyChanged("AttackLevel");
  EXPECT_EQ(calls, (std::vector<std::string>{"own2:AttackLevel", "standard2:AttackLevel", "panel:AttackLevel"}));
  ownSecond.Dispose();
  standardSecond.Dispose();
  panel.Dispose();
}

// Covers a setter with a table lookup, a plain setter, a round button and the wipe. Code that
// wants a notification has to call OnPropertyChanged itself.
TEST_F(DebugOptionsTest, SettersAndButtonsRaiseNoChangeEvents) {
  int notifications = 0;
  engine::Disposable own = options.PropertyChanged().Subscribe([&] { ++notifications; });
  engine::Disposable standard = options.InterfacePropertyChangedEventHandler().Subscribe([&] { ++notifications; });
  options.SetSelectStageAndLevel(12);
  options.SetCoin(1.0f);
  options.FourthRound();
  options.AllDelete();
  EXPECT_EQ(notifications, 0);
  options.OnPropertyChanged("Coin");
  // One call reaches both events, hence two. It also shows that the handlers were connected, so
  // the zero above means something.
  EXPECT_EQ(notifications, 2);
  own.Dispose();
  standard.Dispose();
  options.OnPropertyChanged("Coin");  // nobody listening: nothing happens
  EXPECT_EQ(notifications, 2);
}

}  // namespace
