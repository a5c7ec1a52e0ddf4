/*
 * Drives a pointer through the same queue as real input. Each event is fed before the engine
 * steps, so that very frame's Input phase applies it.
 */
#include "engine/input/ScriptedTouch.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

ScriptedTouch::ScriptedTouch(Engine& engine, int pointerId, float frameSeconds)
    : _engine(engine), _pointerId(pointerId), _frameSeconds(frameSeconds) {}

void ScriptedTouch::Down(Vector2 screenPosition) {
  _position = screenPosition;
  _engine.Subsystem<InputSystem>().FeedPointer(_pointerId, true, screenPosition);
  _engine.Step(_frameSeconds);
}

// A repeated press of a held pointer counts as movement; without an earlier Down this would begin
// a touch.
void ScriptedTouch::Move(Vector2 screenPosition) { Down(screenPosition); }

void ScriptedTouch::Up(Vector2 screenPosition) {
  _position = screenPosition;
  _engine.Subsystem<InputSystem>().FeedPointer(_pointerId, false, screenPosition);
  _engine.Step(_frameSeconds);
}

void ScriptedTouch::Tap(Vector2 screenPosition, int holdFrames) {
  Down(screenPosition);
  Frames(holdFrames);
  Up(screenPosition);
}

void ScriptedTouch::Drag(Vector2 from, Vector2 to, int frames) {
  Down(from);
  for (int i = 1; i <= frames; ++i) {
    // From x 0 to 100 in 4 frames gives 25, 50, 75, 100. With frames at 0 the loop, and so the
    // division, is skipped.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    Move(from + (to - from) * t);
  }
  Up(to);
}

void ScriptedTouch::Frames(int count) {
  for (int i = 0; i < count; ++i) _engine.Step(_frameSeconds);
}

}  // namespace engine
