/*
 * Buys upgrades in the real title scene and checks the rows, saved values, sounds and popups that
 * follow. The fixture hands small price tables to the flow; OpenTitle saves a balance and levels,
 * runs to the title and collects the scene's parts. It has to come first in a test, because the
 * row and popup helpers read those parts. Clicks are real touches, so a row that takes no touches
 * stops a purchase before the panel's code runs. A purchase must change level and balance together
 * or change neither.
 */
#include "ui/LevelUpViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/TitleScene.h"
#include "data/CharacterParamTable.h"
#include "data/StandardSaveData.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "scenes/TitleTestScene.h"
#include "support/ParamName.h"

namespace {

using engine::LogLevel;
using title_testing::Flow;

// Small tables whose rows show each case: attack level 2 costs 0, rapid fire tops out at
// level 3 (its cost there is -1), barrier is dearer.
std::shared_ptr<GameData> DataWithSmallTables() {
  auto data = std::make_shared<GameData>(title_testing::ShippedData());
  // A copied GameData still points to the same table, so the table is copied too before its rows
  // are replaced.
  auto table = std::make_shared<CharacterParamTable>(*data->characterParamTable);
  // A row is cost, then value, and the first row is level 1: attack level 1 costs 100 and gives
  // 10. The cost in the last row is not shown, as there is no further level to buy.
  table->Attack = {{100, 10.0f}, {0, 11.0f}, {120, 12.0f}};
  table->RapidFire = {{50, 1.0f}, {60, 0.8f}, {70, 0.6f}};
  table->Barrier = {{200, 100.0f}, {250, 150.0f}, {300, 210.0f}};
  data->characterParamTable = table;
  return data;
}

enum Stat { kAttack, kRapidFire, kBarrier };

struct RowView {
  std::string level;
  std::string param;
  std::string cost;
  bool canBuy;
};

class LevelUpPanelTest : public ::testing::Test {
 protected:
  LevelUpPanelTest() : _flow(DataWithSmallTables()) {}

  void OpenTitle(float coin, int attackLevel = 1, int rapidFireLevel = 1, int barrierLevel = 1) {
    // Saved before the title opens, because the rows and the balance are filled from these values
    // when the scene is built.
    StandardSaveData::SaveCoin(coin);
    StandardSaveData::SaveAttackLevel(attackLevel);
    StandardSaveData::SaveRapidFireLevel(rapidFireLevel);
    StandardSaveData::SaveBarrierLevel(barrierLevel);
    ASSERT_TRUE(_flow.RunToTitle());
    // The parts belong to the loaded scene, so they can be collected only after the title is
    // reached.
    _parts = FindTitleScene();
    ASSERT_NE(_parts.levelUp, nullptr);
  }

  const LevelUpViewController::Row& Row(Stat stat) const {
    return stat == kAttack ? _parts.attack : (stat == kRapidFire ? _parts.rapidFire : _parts.barrier);
  }

  RowView View(Stat stat) const {
    const auto& row = Row(stat);
    // Whether the row lets touches through is what decides if it can be bought, so that is read
    // rather than the look.
    const bool canBuy = row.canvasGroup->BlocksRaycasts();
    // A row's look follows its hit-testing.
    EXPECT_FLOAT_EQ(row.canvasGroup->Alpha(), canBuy ? 1.0f : 0.35f);
    return {row.levelText->GetText(), row.paramText->GetText(), row.costText->GetText(), canBuy};
  }

  // Reads the saved level, not the label, so a test can tell a stored purchase from a redrawn row.
  static int Level(Stat stat) {
    return stat == kAttack
               ? StandardSaveData::LoadAttackLevel()
               : (stat == kRapidFire ? StandardSaveData::LoadRapidFireLevel() : StandardSaveData::LoadBarrierLevel());
  }

  // Press and release on the row, with no frame after the release.
  void Click(Stat stat) {
    const engine::Vector2 centre = title_testing::CentreOf(*Row(stat).button);
    _flow.touch.Down(centre);
    _flow.touch.Up(centre);
  }

  // Popups are found by name among the panel's children. A destroyed one may still be in the child
  // list, so it is skipped. The result keeps child order, which puts the older popup first.
  std::vector<engine::Transform*> Popups() const {
    std::vector<engine::Transform*> popups;
    engine::Transform* panel = _parts.levelUp->GetTransform();
    for (int i = 0; i < panel->ChildCount(); ++i) {
      engine::Transform* child = panel->GetChild(i);
      if (child->GetGameObject()->Name() == "PowerUpText" && !child->GetGameObject()->IsDestroyed()) {
        popups.push_back(child);
      }
    }
    return popups;
  }

  // Counts by a part of the path, so other sounds of the title scene do not matter.
  int LevelUpSoundsPlayed() {
    int count = 0;
    for (const auto& record : _flow.platform.Audio().Played()) {
      if (record.path.find("se_levelup") != std::string::npos) ++count;
    }
    return count;
  }

  Flow _flow;
  TitleSceneParts _parts;
};

// Compares field by field, so a failure names the part of the row that differs.
void ExpectRow(const RowView& actual, const RowView& expected) {
  EXPECT_EQ(actual.level, expected.level);
  EXPECT_EQ(actual.param, expected.param);
  EXPECT_EQ(actual.cost, expected.cost);
  EXPECT_EQ(actual.canBuy, expected.canBuy);
}

TEST_F(LevelUpPanelTest, RowsShowLevelValueAndCostAndOnlyAffordableRowsCanBeTouched) {
  // 100 coins cover attack at exactly 100 and rapid fire at 50, but not barrier at 200.
  OpenTitle(100.0f);
  ExpectRow(View(kAttack), {"Lv.1", "10<size=80%>ATK</size>", "100", true});
  ExpectRow(View(kRapidFire), {"Lv.1", "1.0<size=80%>/sec</size>", "50", true});
  ExpectRow(View(kBarrier), {"Lv.1", "100<size=80%>HP</size>", "200", false});
}

TEST_F(LevelUpPanelTest, AZeroCostShowsItsLevelAndZeroButCannotBeBought) {
  // The balance would cover both rows. Attack stays shut because its cost is 0, while barrier at
  // 250 is open.
  OpenTitle(1000.0f, 2, 1, 2);
  ExpectRow(View(kAttack), {"Lv.2", "11<size=80%>ATK</size>", "0", false});
  ExpectRow(View(kBarrier), {"Lv.2", "150<size=80%>HP</size>", "250", true});
  Click(kAttack);
  EXPECT_EQ(Level(kAttack), 2);
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 1000.0f);
}

TEST_F(LevelUpPanelTest, TheTopLevelShowsMaxWithNoCostAndTakesNoTouches) {
  // A million coins rule out the price as the reason for the closed row.
  OpenTitle(1000000.0f, 1, 3, 1);
  ExpectRow(View(kRapidFire), {"Lv.MAX", "0.6<size=80%>/sec</size>", "", false});
  // Capture starts once the title is open, so only errors caused by the click are counted.
  engine::LogCapture log;
  Click(kRapidFire);
  _flow.platform.RunFrames(3);
  EXPECT_EQ(Level(kRapidFire), 3);
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 1000000.0f);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LevelUpPanelTest, ABalanceExactlyAtTheCostBuysTheLevelAndLeavesZero) {
  OpenTitle(100.0f);
  Click(kAttack);
  EXPECT_EQ(Level(kAttack), 2);
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 0.0f);
  // Refreshed within the click: the panel and the title's balance.
  EXPECT_EQ(_parts.coinText->GetText(), "0");
  ExpectRow(View(kAttack), {"Lv.2", "11<size=80%>ATK</size>", "0", false});
  // This row was not clicked, but the new balance of 0 no longer covers its 50, so it must close
  // too.
  ExpectRow(View(kRapidFire), {"Lv.1", "1.0<size=80%>/sec</size>", "50", false});
  EXPECT_EQ(LevelUpSoundsPlayed(), 1);
  EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(LevelUpPanelTest, OneCoinShortTheRowTakesNoTouches) {
  OpenTitle(99.0f);
  EXPECT_FALSE(View(kAttack).canBuy);
  engine::LogCapture log;
  Click(kAttack);
  _flow.platform.RunFrames(3);
  EXPECT_EQ(Level(kAttack), 1);
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 99.0f);
  EXPECT_EQ(LevelUpSoundsPlayed(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the touch never reached the panel";
}

TEST_F(LevelUpPanelTest, APurchaseTheBalanceCanNoLongerPayIsRefusedWhole) {
  OpenTitle(100.0f);
  const engine::Vector2 centre = title_testing::CentreOf(*_parts.attack.button);
  // The press lands while the row is open at 100 coins. The row is not refreshed when the balance
  // drops, so the release reaches the purchase code, which has to compare the saved 60 with the
  // cost of 100 itself.
  _flow.touch.Down(centre);
  // The balance drops behind the panel's back while the finger is down.
  StandardSaveData::SaveCoin(60.0f);
  engine::LogCapture log;
  _flow.touch.Up(centre);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "消費コインの方が多いレベルアップが実行されています"));
  EXPECT_EQ(Level(kAttack), 1) << "no level without paying for it";
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 60.0f);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(LevelUpSoundsPlayed(), 0);
}

// A disk with room for the balance's row but none for the level's: the level write fails while
// the coin write would go through.
class NoRoomForTheLevelStore final : public engine::IPreferenceStore {
 public:
  std::int32_t GetInt(std::string_view key, std::int32_t fallback) override { return _disk.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) override { return _disk.GetFloat(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) override {
    return _disk.GetString(key, fallback);
  }
  using IPreferenceStore::SetAll;
  // The whole batch is examined before anything is written, so a batch holding the attack level
  // fails with nothing stored. If the purchase wrote its coins in a batch of their own, that write
  // would pass and the test would see the coins gone.
  bool SetAll(std::span<const engine::PreferenceWrite> writes) override {
    for (const engine::PreferenceWrite& write : writes) {
      if (full && write.key == StandardSaveData::KeyAttackLevel) return false;
    }
    return _disk.SetAll(writes);
  }
  bool HasKey(std::string_view key) override { return _disk.HasKey(key); }
  void DeleteKey(std::string_view key) override { _disk.DeleteKey(key); }
  void DeleteAll() override { _disk.DeleteAll(); }

  // Off at first, because OpenTitle has to store the starting attack level through this same
  // store.
  bool full = false;

 private:
  engine::MemoryPreferenceStore _disk;
};

TEST_F(LevelUpPanelTest, APurchaseIsSavedWithItsPriceOrNotAtAll) {
  auto store = std::make_unique<NoRoomForTheLevelStore>();
  // Taken before the move: PlayerPrefs owns the store afterwards, and the test still needs to
  // switch it between full and not full.
  NoRoomForTheLevelStore& disk = *store;
  engine::PlayerPrefs::SetStore(std::move(store));
  OpenTitle(100.0f);
  disk.full = true;
  engine::LogCapture log;
  Click(kAttack);
  EXPECT_EQ(Level(kAttack), 1);
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 100.0f) << "no coins paid for a level that was not kept";
  // The same click now goes through, which shows that the failed attempt left the row usable.
  disk.full = false;
  Click(kAttack);
  EXPECT_EQ(Level(kAttack), 2);
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 0.0f);
}

struct PopupCase {
  Stat stat;
  const char* text;
};

class LevelUpPopupTest : public LevelUpPanelTest, public ::testing::WithParamInterface<PopupCase> {};

// The gain is the new value minus the old: attack 11 - 10 = +1, rapid fire 0.8 - 1.0 = -0.2,
// barrier 150 - 100 = +50. Rapid fire falls with each level, so its own minus is shown and no plus
// is added.
TEST_P(LevelUpPopupTest, ThePopupShowsTheGainAttackAndBarrierWithAPlusRapidFireWithItsOwnSign) {
  OpenTitle(1000.0f);
  Click(GetParam().stat);
  const auto popups = Popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->GetGameObject()->GetComponent<engine::Text>()->GetText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Stats, LevelUpPopupTest,
                         ::testing::Values(PopupCase{kAttack, "+1<size=80%>ATK</size>"},
                                           PopupCase{kRapidFire, "-0.2<size=80%>/sec</size>"},
                                           PopupCase{kBarrier, "+50<size=80%>HP</size>"}),
                         [](const auto& testCase) {
                           // Test names allow only letters, digits and underscores, so the popup's
                           // text cannot serve as the name.
                           const Stat stat = testCase.param.stat;
                           return stat == kAttack ? "Attack" : (stat == kRapidFire ? "RapidFire" : "Barrier");
                         });

TEST_F(LevelUpPanelTest, ThePopupRisesFromAboveTheButtonFadesAndIsDestroyed) {
  OpenTitle(1000.0f);
  const float buttonY = _parts.barrier.button->GetTransform()->LocalPosition().y;
  const float buttonX = _parts.barrier.button->GetTransform()->LocalPosition().x;
  Click(kBarrier);
  ASSERT_EQ(Popups().size(), 1u);
  // Valid only while the popup lives; the last check therefore searches again instead of using
  // this pointer.
  engine::Transform* popup = Popups()[0];
  engine::Text* text = popup->GetGameObject()->GetComponent<engine::Text>();
  const float startY = buttonY + LevelUpViewController::kPowerUpTextOffsetY;
  EXPECT_FLOAT_EQ(popup->LocalPosition().x, buttonX);

  // The release frame has played one frame of the rise; 0.3 s in, the first step is done.
  _flow.platform.RunFrames(17);
  EXPECT_NEAR(popup->LocalPosition().y, startY + kFirstStepLevelUpTextMoveValue, 0.01f);
  EXPECT_FLOAT_EQ(text->GetColor().a, 1.0f) << "the fade belongs to the second step";

  // 36 frames in all are 0.6 s, inside the second step, so height and alpha both lie strictly
  // between their end values.
  _flow.platform.RunFrames(18);
  EXPECT_GT(popup->LocalPosition().y, startY + kFirstStepLevelUpTextMoveValue);
  EXPECT_LT(popup->LocalPosition().y, startY + kSecondStepLevelUpTextMoveValue);
  EXPECT_GT(text->GetColor().a, 0.0f);
  EXPECT_LT(text->GetColor().a, 1.0f);

  // 55 frames in all, about 0.92 s, outlast both steps.
  _flow.platform.RunFrames(19);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(LevelUpPanelTest, PopupsOfQuickPurchasesRiseIndependently) {
  OpenTitle(1000.0f);
  Click(kBarrier);
  _flow.platform.RunFrames(10);
  // The second click buys from level 2, so it costs 250 and not 200 again: 1000 - 200 - 250 = 550.
  Click(kBarrier);
  EXPECT_EQ(Level(kBarrier), 3);
  EXPECT_FLOAT_EQ(StandardSaveData::LoadCoin(), 1000.0f - 200.0f - 250.0f);
  const auto popups = Popups();
  ASSERT_EQ(popups.size(), 2u);
  // Child order puts the older popup first. It has a lead of at least 10 frames, so it must be
  // higher, which fails if the new purchase moves or restarts it.
  EXPECT_GT(popups[0]->LocalPosition().y, popups[1]->LocalPosition().y) << "the first is further up";
  EXPECT_EQ(LevelUpSoundsPlayed(), 2);
  _flow.platform.RunFrames(60);
  EXPECT_TRUE(Popups().empty());
}

TEST(LevelUpViewControllerTexts, TheRowRuleAndTexts) {
  // The arguments are cost, then balance. Equal amounts are enough, while a cost of zero or below
  // cannot be bought at any balance.
  EXPECT_TRUE(LevelUpViewController::CanBuy(100.0f, 100.0f));
  EXPECT_FALSE(LevelUpViewController::CanBuy(100.0f, 99.99f));
  EXPECT_FALSE(LevelUpViewController::CanBuy(0.0f, 100.0f));
  EXPECT_FALSE(LevelUpViewController::CanBuy(-1.0f, 100.0f));
  EXPECT_EQ(LevelUpViewController::LevelText(12, 5.0f), "Lv.12");
  // The second argument is the cost; a negative one marks the top level and replaces the number.
  EXPECT_EQ(LevelUpViewController::LevelText(12, -1.0f), "Lv.MAX");
  EXPECT_EQ(LevelUpViewController::CostText(-1.0f), "");
  EXPECT_EQ(LevelUpViewController::CostText(0.0f), "0");
  // One decimal, with a half rounded up: 0.25 becomes 0.3.
  EXPECT_EQ(LevelUpViewController::RapidFireText(0.25f), "0.3<size=80%>/sec</size>");
  // The thousands unit and the stat name each carry their own size tag, so two tags follow one
  // another here.
  EXPECT_EQ(LevelUpViewController::AttackText(1500.0f), "1.50<size=80%>k</size><size=80%>ATK</size>");
}

}  // namespace
