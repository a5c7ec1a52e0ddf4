/*
 * Binds each panel entry to this object's methods through lambdas: a getter and setter for a
 * field, one action for a button. The fields and round buttons go straight to the saved progress,
 * while the advertising and refresh buttons act on live managers and do nothing when there is
 * none. Jumps that also set levels come in two kinds: SetSelectStageAndLevel looks them up in a
 * table, and the three round buttons pass fixed numbers to StartRound. Current returns null until
 * OnStartup has run.
 */
#include "debug/DebugOptions.h"

#include <algorithm>

#include "ads/AdvertisingManager.h"
#include "data/StandardSaveData.h"
#include "engine/debug/DebugOptionRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "scenes/TitleManager.h"

namespace {

using engine::DebugOption;

// The editor's bounds of the stage and of the open-ended levels; rapid fire stops at its top
// level.
constexpr double kMinLevel = 1;
// Shared by the stage fields and the attack and barrier levels. It reaches far past stage 45,
// where the level table ends, so the panel can pick stages that have no row.
constexpr double kMaxLevel = 999;
constexpr double kMaxRapidFireLevel = 24;
constexpr double kCoinIncrement = 100000;

// The levels SelectStageAndLevel saves for stages `from` to `to`.
struct StageLevels {
  // Both ends are inclusive, so a row for a single stage has the same number twice.
  int from;
  int to;
  int attack;
  int barrier;
  int rapidFire;
};

// The rows cover stages 1 to 45 without gap or overlap, so each of those stages matches exactly
// one row. Values follow the field order of StageLevels, attack before barrier before rapid fire;
// all are int, so a swapped pair would still compile.
const std::vector<StageLevels>& StageLevelTable() {
  static const std::vector<StageLevels> table = {
      {1, 1, 1, 1, 1},      {2, 2, 2, 1, 1},     {3, 3, 3, 3, 2},     {4, 4, 4, 4, 3},      {5, 5, 5, 4, 3},
      {6, 6, 6, 5, 4},      {7, 7, 7, 7, 4},     {8, 8, 8, 7, 5},     {9, 9, 8, 7, 6},      {10, 10, 9, 9, 6},
      {11, 11, 10, 9, 6},   {12, 12, 11, 10, 6}, {13, 13, 11, 11, 6}, {14, 14, 12, 12, 7},  {15, 15, 13, 13, 7},
      {16, 16, 15, 13, 7},  {17, 17, 15, 15, 7}, {18, 18, 16, 15, 7}, {19, 20, 16, 16, 7},  {21, 21, 17, 17, 7},
      {22, 22, 18, 17, 8},  {23, 23, 19, 18, 8}, {24, 25, 20, 20, 8}, {26, 26, 21, 21, 8},  {27, 27, 22, 22, 8},
      {28, 28, 24, 23, 8},  {29, 29, 24, 24, 8}, {30, 30, 25, 25, 8}, {31, 35, 25, 25, 10}, {36, 40, 30, 30, 10},
      {41, 45, 35, 35, 10},
  };
  return table;
}

}  // namespace

// The lambdas capture this, so they work only while the object stays alive at the same address;
// OnStartup builds it in place with make_shared. Coin has a step but no range, unlike the other
// fields.
DebugOptions::DebugOptions() {
  _options = {
      DebugOption::Button("AllDelete", "全データ削除", [this] { AllDelete(); }),
      DebugOption::IntField(
          "SelectStage", "ステージ数選択", [this] { return SelectStage(); }, [this](int v) { SetSelectStage(v); })
          .WithIncrement(1)
          .WithRange(kMinLevel, kMaxLevel),
      DebugOption::IntField(
          "SelectStageAndLevel", "ステージ数選択(&適正レベル化)", [this] { return SelectStageAndLevel(); },
          [this](int v) { SetSelectStageAndLevel(v); })
          .WithIncrement(1)
          .WithRange(kMinLevel, kMaxLevel),
      DebugOption::Button("SecondRound", "2周目開始(&適正レベル化)", [this] { SecondRound(); }),
      DebugOption::Button("ThirdRound", "3周目開始(&適正レベル化)", [this] { ThirdRound(); }),
      DebugOption::Button("FourthRound", "4周目開始(&適正レベル化)", [this] { FourthRound(); }),
      DebugOption::IntField(
          "AttackLevel", "攻撃レベル", [this] { return AttackLevel(); }, [this](int v) { SetAttackLevel(v); })
          .WithIncrement(1)
          .WithRange(kMinLevel, kMaxLevel),
      DebugOption::IntField(
          "RapidFireLevel", "連射速度レベル", [this] { return RapidFireLevel(); },
          [this](int v) { SetRapidFireLevel(v); })
          .WithIncrement(1)
          .WithRange(kMinLevel, kMaxRapidFireLevel),
      DebugOption::IntField(
          "BarrierLevel", "バリアレベル", [this] { return BarrierLevel(); }, [this](int v) { SetBarrierLevel(v); })
          .WithIncrement(1)
          .WithRange(kMinLevel, kMaxLevel),
      DebugOption::FloatField(
          "Coin", "コイン数", [this] { return Coin(); }, [this](float v) { SetCoin(v); })
          .WithIncrement(kCoinIncrement),
      DebugOption::Button("SetInActiveAd", "広告非表示化", [this] { SetInActiveAd(); }),
      DebugOption::Button("SetActiveAd", "広告表示化", [this] { SetActiveAd(); }),
      DebugOption::Button("UpdateUI", "画面更新(タイトル画面のみ機能)", [this] { UpdateUI(); }),
  };
}

void DebugOptions::OnStartup() {
  // The static pointer shares ownership, so the instance outlives this call. Calling again would
  // replace it and register a second object.
  _current = std::make_shared<DebugOptions>();
  engine::DebugOptionRegistry::Current().Register(_current);
}

// Clears the whole PlayerPrefs store, not just the values this panel edits.
void DebugOptions::AllDelete() { engine::PlayerPrefs::DeleteAll(); }

int DebugOptions::SelectStage() const { return StandardSaveData::LoadStageLevel(); }

// Moves only the stage; the levels and coins keep their saved values, unlike
// SetSelectStageAndLevel.
void DebugOptions::SetSelectStage(int value) { StandardSaveData::SaveStageLevel(value); }

int DebugOptions::SelectStageAndLevel() const { return StandardSaveData::LoadStageLevel(); }

// The stage is saved and the coins are zeroed before the lookup, so both happen even without a
// matching row. For example, 33 falls in the row 31 to 35 and saves attack 25, barrier 25 and
// rapid fire 10, while 46 changes only the stage and coins.
void DebugOptions::SetSelectStageAndLevel(int value) {
  StandardSaveData::SaveStageLevel(value);
  StandardSaveData::SaveCoin(0.0f);
  const auto& table = StageLevelTable();
  const auto row =
      std::ranges::find_if(table, [value](const StageLevels& r) { return r.from <= value && value <= r.to; });
  // Past the table's last stage the levels stay as they are.
  if (row == table.end()) return;
  StandardSaveData::SaveAttackLevel(row->attack);
  StandardSaveData::SaveBarrierLevel(row->barrier);
  StandardSaveData::SaveRapidFireLevel(row->rapidFire);
}

// These numbers equal the table's row for stage 31, so the result matches
// SetSelectStageAndLevel(31); a change to one needs the same change in the other to keep them
// equal.
void DebugOptions::SecondRound() { StartRound(31, 25, 25, 10); }

// Stage 61 is past the table, so the levels must be given here, as for stage 91 below.
void DebugOptions::ThirdRound() { StartRound(61, 48, 47, 14); }

void DebugOptions::FourthRound() { StartRound(91, 71, 71, 17); }

void DebugOptions::StartRound(int stage, int attack, int barrier, int rapidFire) {
  StandardSaveData::SaveStageLevel(stage);
  StandardSaveData::SaveAttackLevel(attack);
  StandardSaveData::SaveBarrierLevel(barrier);
  StandardSaveData::SaveRapidFireLevel(rapidFire);
  StandardSaveData::SaveCoin(0.0f);
}

int DebugOptions::AttackLevel() const { return StandardSaveData::LoadAttackLevel(); }

void DebugOptions::SetAttackLevel(int value) { StandardSaveData::SaveAttackLevel(value); }

int DebugOptions::RapidFireLevel() const { return StandardSaveData::LoadRapidFireLevel(); }

void DebugOptions::SetRapidFireLevel(int value) { StandardSaveData::SaveRapidFireLevel(value); }

int DebugOptions::BarrierLevel() const { return StandardSaveData::LoadBarrierLevel(); }

void DebugOptions::SetBarrierLevel(int value) { StandardSaveData::SaveBarrierLevel(value); }

float DebugOptions::Coin() const { return StandardSaveData::LoadCoin(); }

void DebugOptions::SetCoin(float value) { StandardSaveData::SaveCoin(value); }

void DebugOptions::SetInActiveAd() {
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->SetInActiveAd();
}

void DebugOptions::SetActiveAd() {
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->SetActiveAd();
}

void DebugOptions::UpdateUI() {
  // Outside the title the lookup logs the missing manager, and nothing is refreshed.
  if (TitleManager* title = TitleManager::Instance()) title->UpdateUI();
}

// Observers of the panel's own event hear first, then those of the standard one. Each event is
// built only if its stream has observers.
void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
  if (_propertyChanged.HasObservers()) _propertyChanged.OnNext({this, propertyName});
  if (_interfacePropertyChanged.HasObservers()) {
    _interfacePropertyChanged.OnNext({this, engine::PropertyChangedEventArgs{propertyName}});
  }
}
