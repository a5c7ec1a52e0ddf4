/*
 * One process-wide xorshift generator with four words of state, seeded by InitState or, failing
 * that, by a fixed default on first use. Value and both Range overloads draw from NextUInt, so
 * each draw shifts the sequence for later callers.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
struct State {
  std::uint32_t x, y, z, w;
};

State Seeded(std::uint32_t seed) {
  // Knuth's multiplicative spreading, so nearby seeds give unrelated streams.
  State s{};
  s.x = seed;
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;  // xorshift must never be all zero
  return s;
}

State& Current() {
  static State state = Seeded(0x5EED1234u);
  return state;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Current() = Seeded(seed); }

std::uint32_t Random::NextUInt() {
  State& s = Current();
  // The oldest word is mixed into the newest while the others move down one place.
  std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

float Random::Value() {
  // 23 bits map exactly onto float steps in [0, 1].
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening to 64 bits keeps the subtraction from overflowing. Range(-2, 3) gives span 5,
  // remainders 0 to 4 and results -2 to 2.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + NextUInt() % span);
}

}  // namespace engine
