/*
 * Turns the x the finger should go to into the late, slightly wrong x of a weaker player.
 */
#include "AimHandicap.h"

AimHandicap::AimHandicap(int level, std::uint32_t seed) : _level(level < 0 ? 0 : level), _state(seed) {}

float AimHandicap::Aim(float wantedX, float barWidth) {
  if (_level == 0) return wantedX;
  if (_framesHeld > 0) {
    --_framesHeld;
    return _heldX;
  }
  // The aiming frame counts as the first of the hold: level 2 aims, then repeats that point for 11
  // frames.
  _framesHeld = _level * kReaimFrames - 1;
  _heldX = wantedX + NextUnit() * static_cast<float>(_level) * kAimError * barWidth;
  return _heldX;
}

float AimHandicap::NextUnit() {
  // splitmix32-style steps: the same sequence on every platform for a given seed.
  _state += 0x9E3779B9u;
  std::uint32_t z = _state;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  z ^= z >> 16;
  return static_cast<float>(z >> 8) / static_cast<float>(1u << 23) - 1.0f;
}
