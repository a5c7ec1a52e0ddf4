#pragma once
// The screen-space layer of a match: the running score with a pulse on every gain, the "VS"
// line, a caption for each item the player receives, the hit-count popup, the background of
// the stage's band, the grey screen cover, and the start panel, end panel and store dialog it
// opens. It holds no game state; the match manager drives it.
#include <array>
#include <limits>
#include <string>

#include "common/ItemType.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GameEndViewController;
class GameStartViewController;

class InGameUIViewController : public engine::Component {
 public:
  static constexpr int kBackgroundCount = 3;

  struct Setup {
    engine::Text* scoreText = nullptr;
    engine::Image* fadeImage = nullptr;
    engine::Text* hitCountAnimationText = nullptr;
    GameEndViewController* gameEndViewController = nullptr;
    GameStartViewController* gameStartViewController = nullptr;
    std::array<engine::Image*, kBackgroundCount> backgrounds{};
    engine::GameObject* storeDialog = nullptr;
    engine::Text* itemBarSpeed = nullptr;
    engine::Text* itemBarSize = nullptr;
    engine::Text* itemRecoveryBarrier = nullptr;
    engine::Text* itemRapidFire = nullptr;
    engine::Text* enemyNameText = nullptr;
  };
  void Configure(const Setup& setup);

  // The grey of the screen cover, 30/255 per channel.
  static constexpr float kFadeGrey = 0.11764706f;
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kFadeOutSeconds = 0.1f;

  void UpdateUI(float score);
  void ExpandScoreAnimation();
  // Covers the screen (0.5 s); the caller may wait for the returned tween.
  engine::Tween FadeIn();
  // Uncovers the screen (0.1 s) and hides the cover when done.
  engine::Tween FadeOut();
  void ShowHitText(float hitCount);
  // The background of the saved stage's band; hides the end panel and the hit-count popup.
  void Reset();
  // Opens the start panel against a name drawn from the enemy name list.
  void ShowGameStart();
  // ballCount and time are not shown.
  void ShowGameClear(float score, int ballCount, int blockCount, float time);
  void ShowGameOver(float score, int ballCount, int blockCount, float time);
  void ShowStoreDialog();
  void ShowItemText(ItemType itemType);

  // The active background's index, or -1: for tests and the showcase.
  int ActiveBackgroundIndex() const;

  void Awake() override;
  void Start() override;

 private:
  engine::Text* ItemCaption(ItemType itemType) const;
  // Shows the cover at fromAlpha and starts its fade, replacing a fade still running.
  engine::Tween StartFade(float fromAlpha, float toAlpha, float duration);

  Setup _setup;
  float _shownScore = std::numeric_limits<float>::quiet_NaN();  //!< the score _scoreBuffer was built from
  std::string _scoreBuffer;                                     //!< the score's last text, reused
  engine::Sequence _itemSequence;
  engine::Sequence _hitCountSequence;
  engine::Tween _fadeTween;  //!< the cover's running fade; a new fade replaces it
};
