#pragma once
// The touch-screen way to open the debug panel: a press held for kHoldSeconds inside the
// top-left corner square (its side kCornerFraction of the window's shorter side) fires once.
// A press that starts outside the square, or wanders out of it, never fires; the next press
// starts over. Positions are window pixels, origin top-left.
namespace engine {

class CornerLongPress {
 public:
  static constexpr float kHoldSeconds = 1.0f;
  static constexpr float kCornerFraction = 1.0f / 12.0f;

  // One frame of the pointer: down or not, where, the window's size and the frame's real
  // time. True on the frame the hold completes.
  bool Feed(bool down, float x, float y, int windowWidth, int windowHeight, float seconds);

 private:
  enum class State { Up, Holding, Spent };
  State _state = State::Up;
  float _held = 0.0f;
};

}  // namespace engine
