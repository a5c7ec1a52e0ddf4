/*
 * Runs a small state machine, fed once per frame: where a press lands decides between Holding and
 * Spent, and only a release leaves Spent, so one press fires at most once.
 */
#include "engine/debug/CornerLongPress.h"

#include <algorithm>

namespace engine {

bool CornerLongPress::Feed(bool down, float x, float y, int windowWidth, int windowHeight, float seconds) {
  if (!down) {
    _state = State::Up;
    return false;
  }
  // An 800 by 600 window gives a 50 pixel square.
  const float side = static_cast<float>(std::min(windowWidth, windowHeight)) * kCornerFraction;
  const bool inCorner = x >= 0.0f && y >= 0.0f && x < side && y < side;
  if (_state == State::Up) {
    _state = inCorner ? State::Holding : State::Spent;
    // The frame that starts the press adds no time.
    _held = 0.0f;
    return false;
  }
  if (_state != State::Holding) return false;
  if (!inCorner) {
    _state = State::Spent;
    return false;
  }
  _held += seconds;
  if (_held < kHoldSeconds) return false;
  _state = State::Spent;
  return true;
}

}  // namespace engine
