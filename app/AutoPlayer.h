#pragma once
// The built-in player of --autoplay. It plays through the real input path only: every frame it
// looks at the screen and feeds one synthetic pointer (Input::FeedPointer) for the next frame,
// exactly as a finger would. On the title it buys level-ups while it can afford one, the
// cheapest first, and taps start; in a match it taps the start panel's button, holds the
// paddle under the enemy ball that will reach it first (folding its path off the side walls;
// a ball that a deleting gate takes on the way is no threat) and meets it off centre, lets go
// when the match ends, closes the store dialog with its cancel button and taps the end panel's
// button once. It lives on a long-lived object and plays match after match; each in-game scene
// hands it its parts (Configure) as it is built. It waits a human-like moment before each tap,
// and a tap swallowed by a screen cover is simply tried again. A handicap (AimHandicap) makes it
// re-aim late and miss a little, like a weaker player.
#include <span>
#include <vector>

#include "AimHandicap.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine

class Ball;
class BarPlayer;
class Gate;
class InGameManager;

class AutoPlayer : public engine::Component {
 public:
  // What one in-game scene shows the player; everything lives in that scene, so the player,
  // which outlives it, holds weak handles.
  struct Setup {
    engine::WeakRef<InGameManager> manager;
    engine::WeakRef<BarPlayer> playerBar;
    engine::WeakRef<engine::Camera> mainCamera;
    engine::WeakRef<engine::Button> startButton;
    engine::WeakRef<engine::Button> endButton;
    engine::WeakRef<engine::Button> storeCancelButton;  //!< closes the store dialog without opening the store
  };
  // A new match: forgets the previous one.
  void Configure(const Setup& setup);

  // A new object that survives scene changes, carrying the player (at full strength unless a
  // handicap is given).
  static AutoPlayer& Create(const AimHandicap& handicap = AimHandicap());

  // Its own finger, apart from the window's mouse (pointer 0).
  static constexpr int kPointerId = 1;
  // Frames a button must have been ready before it is tapped, like a player reading the panel.
  static constexpr int kReactionFrames = 30;

  // Where a ball at position flying along direction crosses height y, its path folded off the
  // walls at -halfWidth and +halfWidth. A ball that does not fly towards y keeps its x.
  static float PredictX(engine::Vector2 position, engine::Vector2 direction, float y, float halfWidth);
  // Whether a ball of the given radius on that folded path touches one of the boxes before it
  // reaches height y. Only the path's x at each box's top and bottom is looked at: a path that
  // crosses a box's corner between the two may be missed.
  static bool PathMeetsBox(engine::Vector2 position, engine::Vector2 direction, float y, float halfWidth, float radius,
                           std::span<const engine::Bounds> boxes);
  // The x the paddle at barPosition should head for: under the enemy ball that reaches the
  // paddle's height first (per-frame speeds), offset by kAimOffset of the paddle's width so
  // the ball meets the paddle's outer part and leaves leaning towards the middle; else the
  // field's middle. A ball met dead centre goes back straight up, and next to a wall and
  // under a face it would come back to the same spot for ever. A ball whose path meets one of
  // the deleting gates' boxes never arrives: waiting under it would hold the paddle in that
  // gate's lane, where its own shots die in the same gate, as long as the enemy fires there.
  // The balls are the ball manager's list.
  static float ChooseTargetX(const std::vector<Ball*>& balls, std::span<const engine::Bounds> deletingGates,
                             engine::Vector2 barPosition, float barWidth, float halfWidth);
  static constexpr float kAimOffset = 0.25f;

  // Taps made so far (title, panel and dialog buttons), and level-ups among them, for tests.
  int TapCount() const { return _tapCount; }
  int LevelUpTapCount() const { return _levelUpTapCount; }

  void Update() override;

 private:
  enum class Finger { Up, Tapping, Dragging };

  void PlayMatch(InGameManager& manager);
  void PlayTitle();
  // Presses the button's centre now and releases it next frame, once it has been ready for
  // kReactionFrames frames. True when the press was fed.
  bool TapWhenReady(engine::Button* button);
  void Drag(InGameManager& manager);
  void Release();
  // The world boxes of the stage's deleting gates, this frame (sliding gates move).
  std::span<const engine::Bounds> DeletingGateBoxes(InGameManager& manager);

  Setup _setup;
  engine::WeakRef<engine::Button> _readyButton;  //!< the button being waited on
  struct DeletingGate {
    engine::WeakRef<Gate> gate;
    engine::WeakRef<engine::Collider2D> collider;  //!< the gate's own, looked up with it
  };
  std::vector<DeletingGate> _deletingGates;  //!< of this match's stage, found once it exists
  bool _gatesFound = false;
  std::vector<engine::Bounds> _gateBoxes;  //!< reused every frame
  bool _endTapped = false;                 //!< the end panel banks on its first click only
  int _readyFrames = 0;
  Finger _finger = Finger::Up;
  engine::Vector2 _position;
  AimHandicap _handicap;
  int _tapCount = 0;
  int _levelUpTapCount = 0;
};
