/*
 * Shows the stage and opponent before a match and starts the match once the panel has faded out.
 * Show fills the panel and opens it to input; a tap closes it to input, and the match starts only
 * when the fade completes. The setup's elements and the data holder must exist before Show, which
 * uses them unchecked.
 */
#include "ui/GameStartViewController.h"

#include "common/ComponentExtensions.h"
#include "common/Format.h"
#include "data/DataHolder.h"
#include "data/StandardSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "match/InGameManager.h"
#include "ui/LevelUpViewController.h"
#include "ui/UIUtility.h"

void GameStartViewController::Configure(const Setup& setup) { _setup = setup; }

void GameStartViewController::Show(const std::string& enemyName) {
  ComponentExtensions::SetActive(*this, true);
  _setup.roundText->SetText(Format::Apply("STAGE {0}", {StandardSaveData::LoadStageLevel()}));
  _setup.enemyNameText->SetText("VS " + enemyName);

  const DataHolder& data = *DataHolder::Instance();
  // The stage gives levels, not stats: the data holder turns each level into a value, which is
  // then formatted.
  const StageData& stage = data.GetStageData();
  // The opponent's stats read as the player's own do on the title's level-up rows.
  _setup.attackText->SetText(LevelUpViewController::AttackText(data.GetAttack(stage.AttackLevel())));
  _setup.barrierText->SetText(LevelUpViewController::BarrierText(data.GetBarrier(stage.BarrierLevel())));
  _setup.rapidFireText->SetText(LevelUpViewController::RapidFireText(data.GetRapidFire(stage.RapidFireLevel())));

  // Undoes the faded, non-interactable state an earlier start leaves behind, so the panel can be
  // shown again.
  _setup.canvasGroup->SetAlpha(1.0f);
  _setup.canvasGroup->SetInteractable(true);
}

void GameStartViewController::Start() {
  UIUtility::TouchButton(*_setup.startButton, UIUtility::kButtonExpansionRate, "")
      .OnClick()
      .Subscribe([this] { OnStartClicked(); })
      .AddTo(*this);
}

void GameStartViewController::OnStartClicked() {
  // Set before the fade, so a second tap cannot start another fade and with it a second GameStart.
  _setup.canvasGroup->SetInteractable(false);
  // Linked to the panel so a scene torn down mid-fade never calls back into it.
  engine::DOFade(*_setup.canvasGroup, 0.0f, kHideSeconds).SetLink(GetGameObject()).OnComplete([this] {
    if (InGameManager* manager = InGameManager::Instance()) manager->GameStart();
    ComponentExtensions::SetActive(*this, false);
  });
}
