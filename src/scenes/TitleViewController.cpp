/*
 * Shows the saved values on the title screen and turns taps into saved settings, web pages or a
 * scene change. UpdateUI is the one path from the save data to the screen, so the toggle handlers
 * write the save first and refresh last. Configure must run before Start, which subscribes to the
 * buttons the setup holds at that moment.
 */
#include "scenes/TitleViewController.h"

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "common/Format.h"
#include "data/StandardSaveData.h"
#include "engine/async/Disposable.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/AlphaTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/TitleManager.h"
#include "ui/LevelUpViewController.h"
#include "ui/UIUtility.h"

void TitleViewController::Configure(const Setup& setup) { _setup = setup; }

void TitleViewController::Initialize() { UpdateUI(); }

void TitleViewController::UpdateUI() {
  // Each element is optional: a null one is skipped and the rest still refresh. A saved stage
  // level of 7 shows as "STAGE 7".
  if (_setup.stageLevelText != nullptr) {
    _setup.stageLevelText->SetText(Format::Apply(kStageLevelFormat, {StandardSaveData::LoadStageLevel()}));
  }
  if (_setup.coinText != nullptr)
    _setup.coinText->SetText(UIUtility::ConvertCoinUnit(StandardSaveData::LoadCoin(), false));

  // One flag drives both icons of a pair in opposite directions, so they cannot both show: a saved
  // mute enables soundMuteImage and disables soundUnMuteImage.
  const bool soundMute = StandardSaveData::LoadIsSoundMute();
  if (_setup.soundUnMuteImage != nullptr) _setup.soundUnMuteImage->SetEnabled(!soundMute);
  if (_setup.soundMuteImage != nullptr) _setup.soundMuteImage->SetEnabled(soundMute);
  const bool vibrationMute = StandardSaveData::LoadIsVibrationMute();
  if (_setup.vibrationUnMute != nullptr) _setup.vibrationUnMute->SetEnabled(!vibrationMute);
  if (_setup.vibrationMute != nullptr) _setup.vibrationMute->SetEnabled(vibrationMute);

  if (_setup.levelUpViewController != nullptr) _setup.levelUpViewController->UpdateUI();
}

void TitleViewController::Start() {
  // The handlers capture a raw this, so AddTo ties each subscription's lifetime to this component.
  const auto subscribe = [this](engine::Button* button, auto onClick) {
    if (button == nullptr) return;
    UIUtility::TouchButton(*button, UIUtility::kButtonExpansionRate, "").OnClick().Subscribe(onClick).AddTo(*this);
  };
  subscribe(_setup.startButton, [this] { OnClickStart(); });
  subscribe(_setup.soundButton, [this] { OnClickSound(); });
  subscribe(_setup.vibrationButton, [this] { OnClickVibration(); });
  subscribe(_setup.privacyPolicyButton, [this] { engine::Application::OpenURL(_setup.privacyPolicyUrl); });
  subscribe(_setup.termsOfServiceButton, [this] { engine::Application::OpenURL(_setup.termsOfServiceUrl); });
  // A purchase changes the balance shown here.
  if (_setup.levelUpViewController != nullptr) {
    _setup.levelUpViewController->OnPurchased().Subscribe([this] { UpdateUI(); }).AddTo(*this);
  }
}

void TitleViewController::OnClickStart() {
  if (_setup.canvasGroup == nullptr) return;
  // Out of play at once, so no control of the screen (this button included) takes the
  // touches that land during the fade.
  _setup.canvasGroup->SetInteractable(false);
  // The link ends the fade together with this object. The title manager is looked up when the fade
  // completes, not at the tap, so no pointer to it is held across frames.
  _startFadeAnimation =
      engine::DOFade(*_setup.canvasGroup, 0.0f, kStartFadeDuration).SetLink(GetGameObject()).OnComplete([] {
        if (TitleManager* manager = TitleManager::Instance()) manager->TransitionInGameRoutine();
      });
}

void TitleViewController::OnClickSound() {
  // Flipped from the saved flag, not the component's, so the toggle works even when no audio
  // manager exists.
  const bool muted = !StandardSaveData::LoadIsSoundMute();
  StandardSaveData::SaveIsSoundMute(muted);
  if (AudioManager* audio = AudioManager::Instance()) audio->_IsSoundMute = muted;
  UpdateUI();
}

void TitleViewController::OnClickVibration() {
  const bool muted = !StandardSaveData::LoadIsVibrationMute();
  StandardSaveData::SaveIsVibrationMute(muted);
  if (Vibration* vibration = Vibration::Instance()) vibration->_muteVibration = muted;
  UpdateUI();
}
