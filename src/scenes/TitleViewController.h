#pragma once
// The title screen's controls: the stage and coin displays, the sound and vibration toggles
// with their icons, the privacy-policy and terms-of-service pages, the start button and the
// level-up panel beside them. Every display is read afresh from the save data on each
// refresh. A toggle saves the flag, applies it to the live audio or vibration component and
// swaps the icons in the same click. The start button takes the whole screen out of play at
// once (a second tap does nothing), fades it out over kStartFadeDuration and then asks the
// title manager for the match.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class LevelUpViewController;

class TitleViewController : public engine::Component {
 public:
  static constexpr float kStartFadeDuration = 0.2f;
  static constexpr const char* kStageLevelFormat = "STAGE {0}";

  struct Setup {
    LevelUpViewController* levelUpViewController = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Button* soundButton = nullptr;
    engine::Button* vibrationButton = nullptr;
    engine::Image* soundUnMuteImage = nullptr;
    engine::Image* soundMuteImage = nullptr;
    engine::Button* startButton = nullptr;
    engine::Image* vibrationUnMute = nullptr;
    engine::Image* vibrationMute = nullptr;
    engine::Text* stageLevelText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Button* privacyPolicyButton = nullptr;
    engine::Button* termsOfServiceButton = nullptr;
    // The maker's pages (https, paths "/hc/privacy/" and "/hc/toc/").
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
  };
  void Configure(const Setup& setup);

  // Same as UpdateUI.
  void Initialize();
  void UpdateUI();

 protected:
  void Start() override;

 private:
  void OnClickStart();
  void OnClickSound();
  void OnClickVibration();

  Setup _setup;

  engine::Tween _startFadeAnimation;
};
