/*
 * Shows and sells levels of three stats through one shared path. Each stat is described by a Stat
 * table of functions, and the three button handlers differ only in the table and row they pass to
 * Purchase. Purchase checks the balance, starts the popup and hands over to LevelUpButtonProcess,
 * which saves, redraws, notifies subscribers and plays the sound, in that order. Levels and coins
 * are not cached here but loaded from the save data each time. Start only wires the buttons, so
 * the rows keep their initial content until UpdateUI runs.
 */
#include "ui/LevelUpViewController.h"

#include "audio/AudioManager.h"
#include "common/Format.h"
#include "data/DataHolder.h"
#include "data/StandardSaveData.h"
#include "engine/async/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UIUtility.h"

namespace {

// Rich-text units at 80% of the number's size.
constexpr const char* kAttackUnit = "<size=80%>ATK</size>";
constexpr const char* kBarrierUnit = "<size=80%>HP</size>";
constexpr const char* kRapidFireFormat = "{0:F1}<size=80%>/sec</size>";

// Inserted in place: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
std::string WithPlusSign(std::string text) {
  text.insert(text.begin(), '+');
  return text;
}

}  // namespace

void LevelUpViewController::Configure(const Setup& setup) { _setup = setup; }

// Serves both the row's current value and the popup's gain, so the two read alike.
std::string LevelUpViewController::AttackText(float attack) {
  return UIUtility::ConvertCoinUnit(attack, false) + kAttackUnit;
}

// One decimal place: 2 reads as "2.0" followed by the small "/sec".
std::string LevelUpViewController::RapidFireText(float rapidFire) {
  return Format::Apply(kRapidFireFormat, {rapidFire});
}

std::string LevelUpViewController::BarrierText(float barrier) {
  return UIUtility::ConvertCoinUnit(barrier, false) + kBarrierUnit;
}

// The sign of cost alone decides: a negative cost hides the number whatever the level is. A cost
// of 0 still shows the level, though CanBuy rejects it.
std::string LevelUpViewController::LevelText(int level, float cost) {
  return cost < 0.0f ? std::string("Lv.MAX") : Format::Apply("Lv.{0}", {level});
}

// Empty at the top level, so the negative marker is not printed as a price.
std::string LevelUpViewController::CostText(float cost) {
  return cost < 0.0f ? std::string() : UIUtility::ConvertCoinUnit(cost, false);
}

// A row without a button is still drawn by UpdateRow but cannot be tapped. AddTo ties each
// subscription to this component, because the handler captures this and must not outlive it.
void LevelUpViewController::Start() {
  const auto subscribe = [this](engine::Button* button, void (LevelUpViewController::*onClick)()) {
    if (button == nullptr) return;
    UIUtility::TouchButton(*button, UIUtility::kButtonExpansionRate, "")
        .OnClick()
        .Subscribe([this, onClick] { (this->*onClick)(); })
        .AddTo(*this);
  };
  subscribe(_setup.attack.button, &LevelUpViewController::LevelUpAttack);
  subscribe(_setup.rapidFire.button, &LevelUpViewController::LevelUpRapidFire);
  subscribe(_setup.barrier.button, &LevelUpViewController::LevelUpBarrier);
}

// The cost is looked up by the level already held and is the price of reaching the next one.
// valueText formats the value of a level, gainText the difference between two levels.
struct LevelUpViewController::Stat {
  int (*loadLevel)();
  std::string_view levelKey;
  float (DataHolder::*value)(int level) const;
  float (DataHolder::*cost)(int level) const;
  std::string (*valueText)(float value);
  std::string (*gainText)(float gain);
};

// A positive number prints no plus of its own, so the popup adds one; the row's value goes without
// it.
const LevelUpViewController::Stat LevelUpViewController::kAttackStat{
    StandardSaveData::LoadAttackLevel,
    StandardSaveData::KeyAttackLevel,
    &DataHolder::GetAttack,
    &DataHolder::GetAttackCost,
    AttackText,
    [](float gain) { return WithPlusSign(AttackText(gain)); }};
// Negative when the next level shoots faster; the number carries its own sign.
const LevelUpViewController::Stat LevelUpViewController::kRapidFireStat{StandardSaveData::LoadRapidFireLevel,
                                                                        StandardSaveData::KeyRapidFireLevel,
                                                                        &DataHolder::GetRapidFire,
                                                                        &DataHolder::GetRapidFireCost,
                                                                        RapidFireText,
                                                                        [](float gain) { return RapidFireText(gain); }};
// The gain gets its plus sign in the same way as attack.
const LevelUpViewController::Stat LevelUpViewController::kBarrierStat{
    StandardSaveData::LoadBarrierLevel,
    StandardSaveData::KeyBarrierLevel,
    &DataHolder::GetBarrier,
    &DataHolder::GetBarrierCost,
    BarrierText,
    [](float gain) { return WithPlusSign(BarrierText(gain)); }};

// Draws one row; any of its widgets may be null and is then left out. The balance comes from the
// caller, so all rows of a refresh are judged against the same amount.
void LevelUpViewController::UpdateRow(const Stat& stat, const Row& row, const DataHolder& data, float coin) {
  const int level = stat.loadLevel();
  const float cost = (data.*stat.cost)(level);
  if (row.levelText != nullptr) row.levelText->SetText(LevelText(level, cost));
  if (row.paramText != nullptr) row.paramText->SetText(stat.valueText((data.*stat.value)(level)));
  if (row.costText != nullptr) row.costText->SetText(CostText(cost));
  if (row.canvasGroup != nullptr) {
    // With 100 coins a cost of 100 can be bought, while 101, 0 or a negative cost cannot. Purchase
    // applies the same CanBuy test through CanPay, so what is lit and what is accepted follow one
    // rule.
    const bool canBuy = CanBuy(cost, coin);
    row.canvasGroup->SetBlocksRaycasts(canBuy);
    row.canvasGroup->SetAlpha(canBuy ? 1.0f : kDisabledAlpha);
  }
}

void LevelUpViewController::UpdateUI() {
  const DataHolder* data = DataHolder::Instance();
  // Without a data holder there are no values or prices, so the rows keep their last texts.
  if (data == nullptr) return;
  const float coin = StandardSaveData::LoadCoin();
  UpdateRow(kAttackStat, _setup.attack, *data, coin);
  UpdateRow(kRapidFireStat, _setup.rapidFire, *data, coin);
  UpdateRow(kBarrierStat, _setup.barrier, *data, coin);
}

// Loads the balance afresh instead of relying on what the last refresh drew. A stat at its top
// level is refused here too, as its cost is negative.
bool LevelUpViewController::CanPay(float cost) const {
  if (CanBuy(cost, StandardSaveData::LoadCoin())) return true;
  engine::Log::Error(kShortOfCoinsMessage);
  return false;
}

void LevelUpViewController::LevelUpAttack() { Purchase(kAttackStat, _setup.attack); }

void LevelUpViewController::LevelUpRapidFire() { Purchase(kRapidFireStat, _setup.rapidFire); }

void LevelUpViewController::LevelUpBarrier() { Purchase(kBarrierStat, _setup.barrier); }

// Works out the level, price and gain before anything is saved, because LevelUpButtonProcess
// changes the stored level that loadLevel reads.
void LevelUpViewController::Purchase(const Stat& stat, const Row& row) {
  DataHolder* data = DataHolder::Instance();
  if (data == nullptr) return;
  const int level = stat.loadLevel();
  const float cost = (data->*stat.cost)(level);
  // Comes before the gain, so the value of level + 1 is not asked for once the stat is at its top
  // level.
  if (!CanPay(cost)) return;
  // Values of 10 at the current level and 12 at the next give a gain of 2.
  const float gain = (data->*stat.value)(level + 1) - (data->*stat.value)(level);
  // The button only supplies the popup's position; without one the purchase goes ahead with no
  // popup.
  if (row.button != nullptr) {
    SetPowerUpText(row.button->GetTransform()->LocalPosition(), stat.gainText(gain), row.powerUpText);
  }
  LevelUpButtonProcess(stat.levelKey, level + 1, cost);
}

// Expects a cost already approved by CanPay, since it subtracts without checking again: 500 coins
// and a cost of 120 save 380.
void LevelUpViewController::LevelUpButtonProcess(std::string_view levelKey, int level, float cost) {
  // The raised level and the payment are one save: a full disk can never keep the coins
  // without the level. A save that fails is still kept for this run (the store says so once).
  StandardSaveData::SaveLevelAndCoin(levelKey, level, StandardSaveData::LoadCoin() - cost);
  // Reads the save data again, so it must follow the save.
  UpdateUI();
  _purchased.OnNext(engine::Unit{});
  // Without an audio manager the purchase is merely silent.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySe(kLevelUpSeName, false, 1.0f);
}

// The popup becomes a child of this component's transform but is placed by the button's local
// position, so the two line up when the button uses the same local space. A popup that cannot be
// built does not stop the purchase.
void LevelUpViewController::SetPowerUpText(engine::Vector3 buttonPosition, const std::string& showText,
                                           const engine::Prefab& powerUpText) {
  engine::GameObject* popup = engine::Instantiate(powerUpText, GetTransform());
  if (popup == nullptr) return;
  engine::Transform& transform = *popup->GetTransform();
  transform.SetLocalPosition({buttonPosition.x, buttonPosition.y + kPowerUpTextOffsetY, 0.0f});
  engine::Text* text = popup->GetComponent<engine::Text>();
  if (text != nullptr) text->SetText(showText);

  // Both steps are measured from the popup's starting height.
  const float startY = transform.LocalPosition().y;
  // The targets are absolute heights. With a button at y 100 the popup starts at 150, and step
  // values of 20 and 60 take it to 170 and then 210, not 230.
  engine::Sequence sequence =
      engine::DOTween::Sequence()
          .Append(engine::DOLocalMoveY(transform, startY + _setup.firstStepLevelUpTextMoveValue,
                                       _setup.firstStepLevelUpAnimationTime))
          .Append(engine::DOLocalMoveY(transform, startY + _setup.secondStepLevelUpTextMoveValue,
                                       _setup.secondStepLevelUpAnimationTime));
  // Join runs beside the last appended tween, so the fade accompanies the second step and has to
  // be added after it.
  if (text != nullptr) sequence.Join(engine::DOFade(*text, 0.0f, _setup.secondStepLevelUpAnimationTime));
  // Held weakly, because the popup may be destroyed before the sequence completes.
  const engine::WeakRef<engine::GameObject> popupRef(popup);
  sequence.SetLink(GetGameObject()).OnComplete([popupRef] { engine::Destroy(popupRef.Get()); });
}
