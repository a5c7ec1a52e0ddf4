#pragma once
// A finger for tests and autoplay: each call feeds one pointer event and runs one engine
// frame, so a script reads as the frames it takes. Tap = a frame with the press, `holdFrames`
// frames held still, a frame with the release.
#include "engine/math/Vector.h"

namespace engine {

class Engine;

class ScriptedTouch {
 public:
  explicit ScriptedTouch(Engine& engine, int pointerId = 0, float frameSeconds = 1.0f / 60.0f);

  void Down(Vector2 screenPosition);
  void Move(Vector2 screenPosition);
  void Up(Vector2 screenPosition);
  void Up() { Up(_position); }
  void Tap(Vector2 screenPosition, int holdFrames = 0);
  // Press at from, move in `frames` equal steps to to, release there.
  void Drag(Vector2 from, Vector2 to, int frames);
  void Frames(int count);

  Vector2 Position() const { return _position; }

 private:
  Engine& _engine;
  int _pointerId;
  float _frameSeconds;
  Vector2 _position;
};

}  // namespace engine
