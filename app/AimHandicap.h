#pragma once
// A weaker finger for the built-in player, standing in for a slower player in balance runs. At
// level N it re-aims only every N x kReaimFrames frames, holding its last point in between, and
// each new point misses the one it meant by a random amount of up to N x kAimError of the
// paddle's width. Level 0 is the full-strength player: every point as meant, every frame, and
// no random number drawn. Its random source is its own, so the game's draws stay as they were.
#include <cstdint>

class AimHandicap {
 public:
  explicit AimHandicap(int level = 0, std::uint32_t seed = 0);

  // The x the finger goes to this frame, for a paddle of barWidth that should go to wantedX.
  float Aim(float wantedX, float barWidth);

  int Level() const { return _level; }

  static constexpr int kReaimFrames = 6;     //!< 0.1 s a level
  static constexpr float kAimError = 0.15f;  //!< of the paddle's width, a level

 private:
  float NextUnit();  //!< uniform in [-1, 1]

  int _level;
  std::uint32_t _state;
  int _framesHeld = 0;
  float _heldX = 0.0f;
};
