#pragma once
// Helpers every screen uses: the press feel of a button (it grows while held and springs back
// on release), short numbers with a unit suffix for the text renderer, and a colour with a
// replaced alpha. AppendCoinUnit writes into the caller's string, so labels refreshed during
// play reuse one buffer instead of allocating a string each time.
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Button;
}

class UIUtility {
 public:
  // The units of ConvertCoinUnit: index i stands for 10^(3i).
  static constexpr int kUnitCount = 13;
  static const char* const kUnits[kUnitCount];
  static constexpr const char* kInfinityText = "\u221E";  // ∞, in the game's font
  static constexpr const char* kNegativeInfinityText = "-\u221E";
  static constexpr const char* kNotANumberText = "?";
  // How much every button of the game grows while held.
  static constexpr float kButtonExpansionRate = 1.1f;
  // Seconds of the grow and spring-back tweens.
  static constexpr float kTouchScaleDuration = 0.05f;

  UIUtility() = delete;

  // Neutralises the button's own highlight and press tints (the press shows by scale alone),
  // then, for as long as the button exists: each press while the button's own interactable
  // flag is set scales it to (base.x * expansionRate, base.y * expansionRate, 0), each release
  // scales it back to the base captured here. A non-empty audioFileName is played as a sound
  // effect on each of those presses.
  // Returns the same button, so its click stream can be taken next.
  static engine::Button& TouchButton(engine::Button& button, float expansionRate, std::string audioFileName);

  // Coins, scores, hit points and stats as short text: below 1000 a whole number, above it three
  // significant digits (two for block hit points below 100 of a unit) and a unit in a
  // "<size=80%>" tag. Digits are cut, never rounded up into the next unit. An infinity shows as
  // the infinity sign, a NaN as a question mark.
  static std::string ConvertCoinUnit(float number, bool isBlock);
  // The same text appended to out; allocates nothing once out has room for it.
  static void AppendCoinUnit(float number, bool isBlock, std::string& out);

  static engine::Color GetAlphaColor(engine::Color baseColor, float alpha);
};
