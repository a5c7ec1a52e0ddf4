#pragma once
// The one conversion of an engine colour channel (0..1) to the 8-bit value SDL, SDL_ttf and
// ImGui take: clamped, then rounded to the nearest step, so every SDL path draws a colour alike.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline std::uint8_t ColorChannelByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine
