#pragma once
// The panel that opens every match: stage number, the opponent's name and its three stats.
// Tapping its start button fades it out (0.5 s, no further taps reach it) and then puts the
// match into play.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class GameStartViewController : public engine::Component {
 public:
  struct Setup {
    engine::Text* roundText = nullptr;
    engine::Text* enemyNameText = nullptr;
    engine::Button* startButton = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* attackText = nullptr;
    engine::Text* barrierText = nullptr;
    engine::Text* rapidFireText = nullptr;
  };
  void Configure(const Setup& setup);

  static constexpr float kHideSeconds = 0.5f;

  void Show(const std::string& enemyName);

  void Start() override;

 private:
  void OnStartClicked();

  Setup _setup;
};
