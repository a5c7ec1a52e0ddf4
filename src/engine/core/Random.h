#pragma once
// The game's random source: xorshift128 with its own seeding and float/int mappings, so a seed
// gives the same sequence on every platform and standard library. One process-wide state
// (like the engine it mimics); tests and the headless runner seed it with InitState.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // The next raw 32-bit output.
  static std::uint32_t NextUInt();
};

}  // namespace engine
