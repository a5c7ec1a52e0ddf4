#pragma once
// The title scene (build index 3) as an editor would author it: the main camera sized to the
// screen, the title canvas (its canvas group is what the start button fades out) with the
// coin balance, the sound and vibration toggles, the game's name, the stage, the level-up
// panel with its three rows, the start button and the two page buttons, then the scene's fade
// cover on top, the TitleManager and the TitleTransition entry. Every reference of the title
// view and of the level-up panel is wired here.
#include "ui/LevelUpViewController.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class TitleManager;
class TitleViewController;
struct WebSettings;

struct TitleSceneParts {
  TitleManager* manager = nullptr;
  TitleViewController* view = nullptr;
  LevelUpViewController* levelUp = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Button* startButton = nullptr;
  engine::Button* soundButton = nullptr;
  engine::Button* vibrationButton = nullptr;
  engine::Button* privacyPolicyButton = nullptr;
  engine::Button* termsOfServiceButton = nullptr;
  engine::Image* soundUnMuteImage = nullptr;
  engine::Image* soundMuteImage = nullptr;
  engine::Image* vibrationUnMute = nullptr;
  engine::Image* vibrationMute = nullptr;
  engine::Text* stageLevelText = nullptr;
  engine::Text* coinText = nullptr;
  // The scene's fade cover: the screen takes touches only once its alpha is 0.
  engine::Image* fadeImage = nullptr;
  LevelUpViewController::Row attack;
  LevelUpViewController::Row rapidFire;
  LevelUpViewController::Row barrier;
};

// The popup of a purchase rises by the first value over the first time, then on to the second
// value (from its starting height) while it fades out over the second time.
inline constexpr float kFirstStepLevelUpTextMoveValue = 40.0f;
inline constexpr float kFirstStepLevelUpAnimationTime = 0.3f;
inline constexpr float kSecondStepLevelUpTextMoveValue = 90.0f;
inline constexpr float kSecondStepLevelUpAnimationTime = 0.6f;

// Builds the title scene into the scene being built (the scene's build function). The page
// buttons open webSettings' privacy-policy and terms-of-service addresses.
TitleSceneParts BuildTitleScene(const WebSettings& webSettings);

// The parts of the loaded title scene (for the built-in player and tests); all nullptr when no
// title scene is loaded.
TitleSceneParts FindTitleScene();
