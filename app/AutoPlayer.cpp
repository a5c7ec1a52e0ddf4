/*
 * Drives one synthetic finger, one decision a frame. Update first finishes a pending tap, then
 * follows the match while the manager handle is alive and the title otherwise. Both screens press
 * buttons through TapWhenReady, which counts ready frames for a single button at a time; during
 * play Drag feeds the point picked by ChooseTargetX instead. The finger state and its last
 * position are shared by all of these, and a drag has to be released before a tap can press anew.
 */
#include "AutoPlayer.h"

#include <cmath>
#include <limits>

#include "common/GameState.h"
#include "common/PlayerType.h"
#include "content/FieldContent.h"
#include "content/TitleScene.h"
#include "data/DataHolder.h"
#include "data/StandardSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "match/Ball.h"
#include "match/BarPlayer.h"
#include "match/Gate.h"
#include "match/InGameManager.h"
#include "match/StageController.h"

using engine::Vector2;

namespace {

// What a finger can press: active, interactable, and not hidden from touches by a canvas group
// (the title dims the rows it cannot sell that way).
bool TakesTouches(const engine::Button* button) {
  return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable() &&
         button->GroupEffect().blocksRaycasts;
}

}  // namespace

// The finger state, its position and the tap counts are left alone, so a press still down when a
// new match arrives can still be lifted.
void AutoPlayer::Configure(const Setup& setup) {
  _setup = setup;
  _readyButton.Reset();
  _readyFrames = 0;
  _endTapped = false;
  _deletingGates.clear();
  _gatesFound = false;
}

AutoPlayer& AutoPlayer::Create(const AimHandicap& handicap) {
  engine::GameObject* object = engine::GameObject::Create("AutoPlayer");
  engine::DontDestroyOnLoad(object);
  AutoPlayer& player = object->AddComponent<AutoPlayer>();
  player._handicap = handicap;
  return player;
}

float AutoPlayer::PredictX(Vector2 position, Vector2 direction, float y, float halfWidth) {
  const float dy = y - position.y;
  // Covers level flight, flight away from y and a strip without width, and keeps the division
  // below from ever dividing by zero.
  if (direction.y == 0.0f || (dy > 0.0f) != (direction.y > 0.0f) || halfWidth <= 0.0f) return position.x;
  const float x = position.x + direction.x * (dy / direction.y);
  // Unfold the bounces: the path in a mirrored strip repeats every four half widths.
  const float period = 4.0f * halfWidth;
  // With halfWidth 3 and an unfolded x of 4, u is 7 of a period of 12; being past 6 it mirrors to
  // 5, which gives x 2, one unit back from the wall.
  float u = std::fmod(x + halfWidth, period);
  // fmod keeps the sign of its first operand, so a path beyond the left wall comes out negative
  // and is shifted up by one period.
  if (u < 0.0f) u += period;
  if (u > 2.0f * halfWidth) u = period - u;
  return u - halfWidth;
}

bool AutoPlayer::PathMeetsBox(Vector2 position, Vector2 direction, float y, float halfWidth, float radius,
                              std::span<const engine::Bounds> boxes) {
  const bool down = y < position.y;
  if (direction.y == 0.0f || (direction.y < 0.0f) != down) return false;  // never gets there
  for (const engine::Bounds& box : boxes) {
    // The stretch of heights over which the ball's circle overlaps the box, cut to the path.
    const float top = std::min(box.Max().y + radius, down ? position.y : y);
    const float bottom = std::max(box.Min().y - radius, down ? y : position.y);
    // The stretch is empty when the box lies wholly behind the ball or beyond y. A ball falling
    // from 5 to -4 with radius 0.5 past a box from 0 to 1 gets the stretch 1.5 to -0.5.
    if (top < bottom) continue;
    for (const float at : {top, bottom}) {
      const float x = PredictX(position, direction, at, halfWidth);
      if (x >= box.Min().x - radius && x <= box.Max().x + radius) return true;
    }
  }
  return false;
}

float AutoPlayer::ChooseTargetX(const std::vector<Ball*>& balls, std::span<const engine::Bounds> deletingGates,
                                Vector2 barPosition, float barWidth, float halfWidth) {
  float bestFrames = std::numeric_limits<float>::max();
  float target = 0.0f;
  for (const Ball* ball : balls) {
    if (ball == nullptr || ball->GetPlayerType() != PlayerType::Enemy) continue;
    const Vector2 direction = ball->GetMoveVector().XY();
    const Vector2 position = ball->GetTransform()->Position().XY();
    // Only balls above the paddle and coming down count, which also keeps step and frames below
    // positive.
    if (direction.y >= 0.0f || position.y <= barPosition.y) continue;
    if (PathMeetsBox(position, direction, barPosition.y, halfWidth, ball->WorldRadius(), deletingGates)) continue;
    // A speed of zero or less counts as 1, so such a ball still gets a finite arrival time.
    const float step = -direction.y * (ball->BallSpeed() > 0.0f ? ball->BallSpeed() : 1.0f);
    const float frames = (position.y - barPosition.y) / step;
    // On equal times the ball earlier in the list wins, since the comparison is strict.
    if (frames < bestFrames) {
      bestFrames = frames;
      // With a paddle 2 wide and the ball arriving at -1, the centre goes to -1.5; an x of exactly
      // 0 shifts to the right.
      const float x = PredictX(position, direction, barPosition.y, halfWidth);
      // The paddle's centre goes beyond the ball, away from the middle.
      target = x + (x < 0.0f ? -kAimOffset : kAimOffset) * barWidth;
    }
  }
  return target;
}

void AutoPlayer::Update() {
  // This must come before any other decision: Release lifts only a drag, so a tap's press would
  // otherwise stay down. The lift takes the whole frame.
  if (_finger == Finger::Tapping) {
    // The press of a tap was seen last frame; lift the finger where it went down.
    engine::Input::FeedPointer(kPointerId, false, _position);
    _finger = Finger::Up;
    return;
  }
  if (InGameManager* manager = _setup.manager.Get()) {
    PlayMatch(*manager);
  } else {
    Release();
    PlayTitle();
  }
}

void AutoPlayer::PlayMatch(InGameManager& manager) {
  if (manager.State() == GameState::Play) {
    _readyButton.Reset();
    _readyFrames = 0;
    Drag(manager);
    return;
  }
  // A drag left over from play uses the same pointer id, so it is lifted before that pointer can
  // press a button.
  Release();
  engine::Button* button = nullptr;
  if (manager.State() == GameState::Before) {
    button = _setup.startButton.Get();
  } else if (engine::Button* cancel = _setup.storeCancelButton.Get();
             cancel != nullptr && cancel->IsActiveAndEnabled()) {
    // The store dialog, when it shows, sits over the end panel.
    button = cancel;
  } else if (!_endTapped) {
    button = _setup.endButton.Get();
  }
  // The flag is set only when the press was really fed, not while the wait is running. The store's
  // cancel button never sets it, so that dialog can be closed more than once.
  if (TapWhenReady(button) && button == _setup.endButton.Get()) _endTapped = true;
}

void AutoPlayer::PlayTitle() {
  const TitleSceneParts title = FindTitleScene();
  if (title.startButton == nullptr) return;
  // Spend the coins first, the cheapest level-up first (ties go to attack, then rapid fire,
  // then barrier). A row takes touches only while its level is affordable, so only those are
  // priced: a row at its top level has no next cost.
  if (const DataHolder* data = DataHolder::Instance()) {
    engine::Button* cheapest = nullptr;
    float cheapestCost = 0.0f;
    // The cost is passed as a callable so that it is worked out only after the touch test. With
    // costs 50, 30 and 30 the second row is kept, because an equal price does not replace it.
    const auto consider = [&](engine::Button* button, auto cost) {
      if (!TakesTouches(button)) return;
      const float price = cost();
      if (cheapest == nullptr || price < cheapestCost) {
        cheapest = button;
        cheapestCost = price;
      }
    };
    consider(title.attack.button, [&] { return data->GetAttackCost(StandardSaveData::LoadAttackLevel()); });
    consider(title.rapidFire.button, [&] { return data->GetRapidFireCost(StandardSaveData::LoadRapidFireLevel()); });
    consider(title.barrier.button, [&] { return data->GetBarrierCost(StandardSaveData::LoadBarrierLevel()); });
    if (cheapest != nullptr) {
      if (TapWhenReady(cheapest)) ++_levelUpTapCount;
      // Returning even while the wait is still running keeps start from being pressed, and from
      // resetting the wait, as long as a row can be bought.
      return;
    }
  }
  TapWhenReady(title.startButton);
}

bool AutoPlayer::TapWhenReady(engine::Button* button) {
  if (!TakesTouches(button)) {
    _readyButton.Reset();
    _readyFrames = 0;
    return false;
  }
  // The count belongs to one button, so a change of choice starts the wait again from zero.
  if (_readyButton.Get() != button) {
    _readyButton = button;
    _readyFrames = 0;
  }
  // The press falls on the 30th ready frame in a row; one frame in which the button takes no
  // touches clears the count.
  if (++_readyFrames < kReactionFrames) return false;
  auto* rect = button->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return false;
  _position = rect->WorldBounds().center;
  engine::Input::FeedPointer(kPointerId, true, _position);
  _finger = Finger::Tapping;
  // Clearing the wait means the same button needs another full count, so a repeated tap comes 31
  // frames after the last: one to lift, 30 to wait.
  _readyButton.Reset();
  _readyFrames = 0;
  ++_tapCount;
  return true;
}

void AutoPlayer::Drag(InGameManager& manager) {
  BarPlayer* bar = _setup.playerBar.Get();
  engine::Camera* camera = _setup.mainCamera.Get();
  if (bar == nullptr || camera == nullptr) return;
  const Vector2 barPosition = bar->GetTransform()->Position().XY();
  const float targetX = _handicap.Aim(ChooseTargetX(manager.GetBallList(), DeletingGateBoxes(manager), barPosition,
                                                    bar->BarWidth(), field_content::kFieldHalfWidth),
                                      bar->BarWidth());
  // The target is a world point and the pointer works in screen space. The result is kept in
  // _position so that Release lifts the finger where it was last held.
  _position = camera->WorldToScreenPoint({targetX, barPosition.y, 0.0f}).XY();
  engine::Input::FeedPointer(kPointerId, true, _position);
  _finger = Finger::Dragging;
}

std::span<const engine::Bounds> AutoPlayer::DeletingGateBoxes(InGameManager& manager) {
  // The search through the stage's children runs once per Configure. Without a stage the flag
  // stays false and the next frame tries again; a stage with no deleting gates still sets it.
  if (!_gatesFound) {
    if (const StageController* stage = manager.Stage()) {
      for (Gate* gate : stage->GetGameObject()->GetComponentsInChildren<Gate>()) {
        if (gate->GetGateType() == GateType::Delete) {
          _deletingGates.push_back({gate, gate->GetComponent<engine::Collider2D>()});
        }
      }
      _gatesFound = true;
    }
  }
  // The returned span views this vector, so it holds only until the next call refills it.
  _gateBoxes.clear();
  for (const DeletingGate& deleting : _deletingGates) {
    // A gate may be gone or its collider switched off during the match; such a gate adds no box,
    // and balls behind it count as threats again.
    const auto* collider = deleting.gate.IsAlive() ? deleting.collider.Get() : nullptr;
    if (collider != nullptr && collider->IsActiveAndEnabled()) _gateBoxes.push_back(collider->Bounds());
  }
  return _gateBoxes;
}

void AutoPlayer::Release() {
  if (_finger != Finger::Dragging) return;
  engine::Input::FeedPointer(kPointerId, false, _position);
  _finger = Finger::Up;
}
