#pragma once
// The built-in player of --autoplay. It plays through the real input path only: every frame it
// looks at the match and feeds one synthetic pointer (Input::FeedPointer) for the next frame,
// exactly as a finger would. It taps the start panel's button, holds the paddle under the enemy
// ball that will reach it first (folding its path off the side walls), lets go when the match
// ends, closes the store dialog with its cancel button and taps the end panel's button once.
// The in-game scene places one beside the match when autoplay is on, so every match gets a
// fresh one; it never changes the match's state except through the pointer, and it waits a
// human-like moment before each tap.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine

class Ball;
class BarPlayer;
class InGameManager;

class AutoPlayer : public engine::Component {
 public:
  // Scene wiring: everything lives in the same scene as the player.
  struct Setup {
    InGameManager* manager = nullptr;
    BarPlayer* playerBar = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* endButton = nullptr;
    engine::Button* storeCancelButton = nullptr;  //!< closes the store dialog without opening the store
  };
  void Configure(const Setup& setup);

  // Its own finger, apart from the window's mouse (pointer 0).
  static constexpr int kPointerId = 1;
  // Frames a button must have been ready before it is tapped, like a player reading the panel.
  static constexpr int kReactionFrames = 30;
  // The field's side walls (world x) the balls bounce off.
  static constexpr float kFieldHalfWidth = 2.68f;

  // Where a ball at position flying along direction crosses height y, its path folded off the
  // walls at -halfWidth and +halfWidth. A ball that does not fly towards y keeps its x.
  static float PredictX(engine::Vector2 position, engine::Vector2 direction, float y, float halfWidth);
  // The x the paddle at barPosition should head for: under the enemy ball that reaches the
  // paddle's height first (per-frame speeds), else the field's middle. The balls are the
  // ball manager's list.
  static float ChooseTargetX(const std::vector<Ball*>& balls, engine::Vector2 barPosition, float halfWidth);

  // Taps made so far (start, end and dialog buttons), for tests.
  int TapCount() const { return _tapCount; }

  void Update() override;

 private:
  enum class Finger { Up, Tapping, Dragging };

  // Presses the button's centre now and releases it next frame, once it has been ready for
  // kReactionFrames frames. True when the press was fed.
  bool TapWhenReady(engine::Button* button);
  void Drag();
  void Release();
  // The button on screen that wants a tap now, or nullptr.
  engine::Button* WantedButton() const;

  InGameManager* _manager = nullptr;
  BarPlayer* _playerBar = nullptr;
  engine::Camera* _mainCamera = nullptr;
  engine::Button* _startButton = nullptr;
  engine::Button* _endButton = nullptr;
  engine::Button* _storeCancelButton = nullptr;
  engine::Button* _readyButton = nullptr;  //!< the button being waited on
  bool _endTapped = false;                 //!< the end panel banks on its first click only
  int _readyFrames = 0;
  Finger _finger = Finger::Up;
  engine::Vector2 _position;
  int _tapCount = 0;
};
