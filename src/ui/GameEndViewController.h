#pragma once
// The panel that closes every match: the result, the coins earned (doubled on a clear), the
// blocks the player broke and the coin balance. A clear saves the next stage as soon as the
// panel opens. The end button's first tap banks the coins at once, counts the balance up over
// 30 steps of 1/60 s, and 1 s later leads back to the title.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class GameEndViewController : public engine::Component {
 public:
  struct Setup {
    engine::Text* coinText = nullptr;
    engine::Text* getCoinText = nullptr;
    engine::Text* blockCoinText = nullptr;
    engine::Text* breakBlockCountText = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* gameClearText = nullptr;
    engine::Text* gameOverText = nullptr;
    engine::Text* rateClearText = nullptr;
    engine::Text* scoreRateText = nullptr;
    engine::Button* endButton = nullptr;
  };
  void Configure(const Setup& setup);

  static constexpr float kShowSeconds = 0.5f;
  static constexpr int kCountUpSteps = 30;
  static constexpr float kCountUpStepSeconds = 0.016666668f;
  static constexpr float kCountUpPulseRate = 1.2f;
  static constexpr float kCountUpPulseSeconds = 0.2f;
  static constexpr float kTransitionWaitSeconds = 1.0f;

  void Show(float score, bool isClear, int breakBlockCount);
  // The coins the end button banks: this match's score, doubled on a clear.
  float Score() const { return _score; }

  void Start() override;

 private:
  void CountUp(float addScore);
  engine::Routine CountUpRoutine(float addScore);

  Setup _setup;
  float _score = 0.0f;
};
