#pragma once
// The title screen's level-up panel: one row per stat (attack, rapid fire, barrier) with its
// level, current value and the cost of the next level, and a popup rising from the row's
// button when a level is bought. Levels and coins are read from the save data on every
// refresh; values and costs come from the data holder. A row can be bought when its cost is
// above 0 and at most the balance; any other row is dimmed and takes no touches. A negative
// cost marks the stat's top level ("Lv.MAX", no cost shown).
// A purchase the balance cannot pay for (only reachable by calling past the dimmed row) is
// refused whole: it is logged, and neither the level nor the coins change.
// Each purchase is announced on OnPurchased, once the panel shows it, for the screen around it.
#include <string>
#include <string_view>

#include "engine/async/Observable.h"
#include "engine/async/Subject.h"
#include "engine/async/Unit.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class DataHolder;

class LevelUpViewController : public engine::Component {
 public:
  static constexpr float kDisabledAlpha = 0.35f;
  static constexpr float kPowerUpTextOffsetY = 50.0f;
  static constexpr const char* kLevelUpSeName = "se_levelup";
  static constexpr const char* kShortOfCoinsMessage = "消費コインの方が多いレベルアップが実行されています";

  // One stat's row: the whole row is its button; the canvas group dims it when it cannot be
  // bought.
  struct Row {
    engine::Button* button = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* paramText = nullptr;
    engine::Text* costText = nullptr;
    engine::Prefab powerUpText;  //!< builds one popup: an object with a Text
  };
  struct Setup {
    Row attack;
    Row rapidFire;
    Row barrier;
    float firstStepLevelUpTextMoveValue = 0.0f;
    float firstStepLevelUpAnimationTime = 0.0f;
    float secondStepLevelUpTextMoveValue = 0.0f;
    float secondStepLevelUpAnimationTime = 0.0f;
  };
  void Configure(const Setup& setup);

  void UpdateUI();
  engine::Observable<engine::Unit> OnPurchased() const { return _purchased.AsObservable(); }

  // Texts of the rows and popups.
  static std::string AttackText(float attack);
  static std::string RapidFireText(float rapidFire);
  static std::string BarrierText(float barrier);
  static std::string LevelText(int level, float cost);
  static std::string CostText(float cost);
  static bool CanBuy(float cost, float coin) { return cost > 0.0f && cost <= coin; }

 protected:
  void Start() override;

 private:
  void LevelUpAttack();
  void LevelUpRapidFire();
  void LevelUpBarrier();
  // What sets the three stats apart: where the level is saved, how the holder values and
  // prices a level, and how a purchase's gain reads on its popup.
  struct Stat;
  static const Stat kAttackStat;
  static const Stat kRapidFireStat;
  static const Stat kBarrierStat;
  void Purchase(const Stat& stat, const Row& row);
  void SetPowerUpText(engine::Vector3 buttonPosition, const std::string& showText, const engine::Prefab& powerUpText);
  // Pays cost and keeps level under levelKey in one save, then refreshes.
  void LevelUpButtonProcess(std::string_view levelKey, int level, float cost);
  // False (logged) when the balance cannot pay for cost.
  bool CanPay(float cost) const;
  static void UpdateRow(const Stat& stat, const Row& row, const DataHolder& data, float coin);

  Setup _setup;
  engine::Subject<engine::Unit> _purchased;
};
