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

void TitleViewController::Configure(const Setup& setup) {
  _levelUpViewController = setup.levelUpViewController;
  _canvasGroup = setup.canvasGroup;
  _soundButton = setup.soundButton;
  _vibrationButton = setup.vibrationButton;
  _soundUnMuteImage = setup.soundUnMuteImage;
  _soundMuteImage = setup.soundMuteImage;
  _startButton = setup.startButton;
  _vibrationUnMute = setup.vibrationUnMute;
  _vibrationMute = setup.vibrationMute;
  _stageLevelText = setup.stageLevelText;
  _coinText = setup.coinText;
  _privacyPolicyButton = setup.privacyPolicyButton;
  _termsOfServiceButton = setup.termsOfServiceButton;
  _privacyPolicyUrl = setup.privacyPolicyUrl;
  _termsOfServiceUrl = setup.termsOfServiceUrl;
}

void TitleViewController::Initialize() { UpdateUI(); }

void TitleViewController::UpdateUI() {
  if (_stageLevelText != nullptr) {
    _stageLevelText->SetText(Format::Apply(kStageLevelFormat, {StandardSaveData::LoadStageLevel()}));
  }
  if (_coinText != nullptr) _coinText->SetText(UIUtility::ConvertCoinUnit(StandardSaveData::LoadCoin(), false));

  const bool soundMute = StandardSaveData::LoadIsSoundMute();
  if (_soundUnMuteImage != nullptr) _soundUnMuteImage->SetEnabled(!soundMute);
  if (_soundMuteImage != nullptr) _soundMuteImage->SetEnabled(soundMute);
  const bool vibrationMute = StandardSaveData::LoadIsVibrationMute();
  if (_vibrationUnMute != nullptr) _vibrationUnMute->SetEnabled(!vibrationMute);
  if (_vibrationMute != nullptr) _vibrationMute->SetEnabled(vibrationMute);

  if (_levelUpViewController != nullptr) _levelUpViewController->UpdateUI();
}

void TitleViewController::Start() {
  const auto subscribe = [this](engine::Button* button, auto onClick) {
    if (button == nullptr) return;
    UIUtility::TouchButton(*button, UIUtility::kButtonExpansionRate, "").OnClick().Subscribe(onClick).AddTo(*this);
  };
  subscribe(_startButton, [this] { OnClickStart(); });
  subscribe(_soundButton, [this] { OnClickSound(); });
  subscribe(_vibrationButton, [this] { OnClickVibration(); });
  subscribe(_privacyPolicyButton, [this] { engine::Application::OpenURL(_privacyPolicyUrl); });
  subscribe(_termsOfServiceButton, [this] { engine::Application::OpenURL(_termsOfServiceUrl); });
}

void TitleViewController::OnClickStart() {
  if (_canvasGroup == nullptr) return;
  // Out of play at once, so no control of the screen (this button included) takes the
  // touches that land during the fade.
  _canvasGroup->SetInteractable(false);
  _startFadeAnimation = engine::DOFade(*_canvasGroup, 0.0f, kStartFadeDuration).SetLink(GetGameObject()).OnComplete([] {
    if (TitleManager* manager = TitleManager::Instance()) manager->TransitionInGameRoutine();
  });
}

void TitleViewController::OnClickSound() {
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
