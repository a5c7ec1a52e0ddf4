/*
 * Presents a match's result and pays it out. Show fixes the amount in _score, and the end button's
 * tap passes it to CountUp, which saves the new balance before starting the routine. The routine
 * therefore only replays a payment already made, then returns to the title. The setup's elements
 * are used without null checks, so Configure must supply them before Show or Start runs.
 */
#include "ui/GameEndViewController.h"

#include <cmath>
#include <string>

#include "common/ComponentExtensions.h"
#include "common/Format.h"
#include "data/StandardSaveData.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "match/InGameManager.h"
#include "ui/UIUtility.h"

void GameEndViewController::Configure(const Setup& setup) { _setup = setup; }

namespace {
// "+" and the amount. Built by appending: "+" + string trips a false g++ 12 -Wrestrict at -O3.
std::string GainText(float amount) {
  std::string text = "+";
  UIUtility::AppendCoinUnit(amount, false, text);
  return text;
}
}  // namespace

void GameEndViewController::Show(float score, bool isClear, int breakBlockCount) {
  ComponentExtensions::SetActive(*this, true);
  _setup.coinText->SetText(UIUtility::ConvertCoinUnit(StandardSaveData::LoadCoin(), false));
  _setup.breakBlockCountText->SetText(Format::Integer(breakBlockCount));
  // The score before doubling; getCoinText below gets the final amount. A clear with score 50
  // shows 50 here and 100 there.
  _setup.blockCoinText->SetText(GainText(score));

  ComponentExtensions::SetActive(*_setup.gameClearText, isClear);
  ComponentExtensions::SetActive(*_setup.rateClearText, isClear);
  ComponentExtensions::SetActive(*_setup.scoreRateText, isClear);
  ComponentExtensions::SetActive(*_setup.gameOverText, !isClear);

  if (isClear) {
    score *= 2.0f;
    // Saved now, before any tap: leaving the app here keeps the stage but not the coins.
    StandardSaveData::SaveStageLevel(StandardSaveData::LoadStageLevel() + 1);
  }
  // Kept for the end button, whose handler reads it at the tap, so Show must have run by then.
  _score = score;
  _setup.getCoinText->SetText(GainText(score));

  _setup.canvasGroup->SetAlpha(0.0f);
  engine::DOFade(*_setup.canvasGroup, 1.0f, kShowSeconds);
}

void GameEndViewController::Start() {
  // The first tap only: the coins are banked once per match.
  UIUtility::TouchButton(*_setup.endButton, UIUtility::kButtonExpansionRate, "")
      .OnClick()
      .First()
      .Subscribe([this] { CountUp(_score); })
      .AddTo(*this);
}

void GameEndViewController::CountUp(float addScore) {
  // Saved ahead of the animation, so the payment does not depend on the count finishing.
  StandardSaveData::SaveCoin(StandardSaveData::LoadCoin() + addScore);
  engine::StartRoutine(*this, CountUpRoutine(addScore));
}

engine::Routine GameEndViewController::CountUpRoutine(float addScore) {
  // The saved balance already includes the gain, so the old one is found by subtraction: 150 saved
  // with a gain of 50 counts up from 100.
  const float pre = StandardSaveData::LoadCoin() - addScore;
  engine::Transform& coinTransform = *_setup.coinText->GetTransform();
  // Read before the pulse starts to change the scale, as the tweens below return to this value.
  const engine::Vector3 base = coinTransform.LocalScale();

  // Loops without end until killed below; the link covers the coin text being destroyed first.
  engine::Sequence pulse = engine::DOTween::Sequence()
                               .Append(engine::DOScale(coinTransform, base * kCountUpPulseRate, kCountUpPulseSeconds))
                               .Append(engine::DOScale(coinTransform, base, kCountUpPulseSeconds))
                               .SetLoops(-1)
                               .SetLink(_setup.coinText->GetGameObject());

  // The gain is split evenly and truncated to whole coins: for 100 the first two steps add 3 and 6
  // to the old balance.
  for (int i = 0; i < kCountUpSteps; ++i) {
    // Truncated in float, so a balance past the int range still counts.
    const float step = std::trunc(addScore / static_cast<float>(kCountUpSteps) * static_cast<float>(i + 1));
    _setup.coinText->SetText(UIUtility::ConvertCoinUnit(pre + step, false));
    co_await engine::WaitForSeconds(kCountUpStepSeconds);
  }

  // Ends on the saved balance itself, so no rounding from the steps stays on screen.
  _setup.coinText->SetText(UIUtility::ConvertCoinUnit(StandardSaveData::LoadCoin(), false));
  // The kill can leave the text at any point of the pulse, so one last tween brings it back to its
  // base scale.
  pulse.Kill();
  engine::DOScale(coinTransform, base, kCountUpPulseSeconds);

  co_await engine::WaitForSeconds(kTransitionWaitSeconds);
  if (InGameManager* manager = InGameManager::Instance()) manager->TransitionTitle();
}
