/*
 * Turns the held pointer into a target for BarBase during play and arms the shot overlay while the
 * player's wait is inside the window. Outside play it clears the movement and still runs the base
 * step, which zeroes the velocity.
 */
#include "match/BarPlayer.h"

#include "common/GameState.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "match/InGameManager.h"

void BarPlayer::Configure(const Setup& setup) {
  BarBase::Configure(setup);
  // Kept here because BarBase stores only its own part of the setup.
  _mainCamera = setup.mainCamera;
}

void BarPlayer::Update() {
  InGameManager* manager = InGameManager::Instance();
  if (manager == nullptr || manager->State() != GameState::Play) {
    _isMove = false;
    BarBase::Update();
    return;
  }
  // The mouse button follows the primary pointer, so this covers touch and mouse alike.
  if (engine::Input::GetMouseButton(0) && _mainCamera != nullptr) {
    const engine::Vector2 screen = engine::Input::MousePosition();
    const engine::Vector3 world = _mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    _targetPosition = {world.x, world.y};
    // Stays set after release, so the paddle travels on to the last point held.
    _isMove = true;
  }
  const float waitTime = manager->GetPlayerBallFireWaitTime();
  if (waitTime >= kFireAnimationWaitMin && waitTime <= kFireAnimationWaitMax) _canFireAnimation = true;
  BarBase::Update();
}
