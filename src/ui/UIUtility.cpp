#include "ui/UIUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

const char* const UIUtility::kUnits[UIUtility::kUnitCount] = {"",   "k",  "m",  "b",  "t",  "aa", "ab",
                                                              "ac", "ad", "ae", "af", "ag", "ah"};

namespace {

// What one decorated button keeps for its pointer subscriptions.
struct TouchButtonCapture {
  engine::Button* button;
  std::string audioFileName;
  engine::Vector3 baseRate;
  float expansionRate;
};

constexpr int kLastPower = 36;  // 10^36: the last unit, "ah"

void AppendUnit(std::string& out, const char* unit) { out.append("<size=80%>").append(unit).append("</size>"); }

// Format::Fixed of a finite value written into out without a temporary string: the float's
// exact decimal expansion rounded half away from zero to `decimals` places (0 to 9), no "-0".
void AppendFixed(std::string& out, float value, int decimals) {
  // Every hit on a barrier lands here. Scaled by 10^decimals in double the value stays exact (24
  // bits of mantissa times at most 21 of 5^9), so below 2^53 whole units and the dropped part
  // come out exactly and round without printing 150 digits.
  constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  constexpr double kExactLimit = 9007199254740992.0;  // 2^53
  const double scaled = static_cast<double>(std::fabs(value)) * kPowers[decimals];
  if (scaled < kExactLimit) {
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5) whole += 1.0;
    const auto units = static_cast<std::uint64_t>(whole);
    if (std::signbit(value) && units != 0) out += '-';
    // Zeros in front up to one digit before the point: 5 at two decimals reads "0.05".
    char digits[32];
    char* const start = digits + 16;
    const auto length = static_cast<int>(std::to_chars(start, digits + sizeof digits, units).ptr - start);
    const int shown = std::max(length, decimals + 1);
    char* const first = start + length - shown;
    std::fill(first, start, '0');
    out.append(first, static_cast<std::size_t>(shown - decimals));
    if (decimals > 0) out.append(1, '.').append(first + shown - decimals, static_cast<std::size_t>(decimals));
    return;
  }
  // A float has at most 149 fractional binary digits, so 150 decimals write it exactly. One
  // slot in front takes a carry out of the leading digit, one more the minus sign.
  constexpr int kExactDecimals = 150;
  char buffer[2 + 40 + 1 + kExactDecimals + 1];
  char* const digits = buffer + 2;
  std::snprintf(digits, sizeof buffer - 2, "%.*f", kExactDecimals, static_cast<double>(std::fabs(value)));
  char* const point = std::strchr(digits, '.');
  char* const end = point + (decimals > 0 ? decimals + 1 : 0);
  char* begin = digits;
  if (point[decimals + 1] >= '5') {
    char* c = end;
    bool carry = true;
    while (carry && c-- > digits) {
      if (*c == '.') continue;
      if (*c != '9') {
        ++*c;
        carry = false;
      } else {
        *c = '0';
      }
    }
    if (carry) *--begin = '1';
  }
  const bool zero = std::all_of(begin, end, [](char c) { return c == '0' || c == '.'; });
  if (std::signbit(value) && !zero) *--begin = '-';
  out.append(begin, end);
}

}  // namespace

engine::Button& UIUtility::TouchButton(engine::Button& button, float expansionRate, std::string audioFileName) {
  auto capture = std::make_shared<TouchButtonCapture>();
  capture->button = &button;
  capture->audioFileName = std::move(audioFileName);
  capture->expansionRate = expansionRate;

  engine::ColorBlock colors = button.Colors();
  colors.highlightedColor = engine::Color::White();
  colors.pressedColor = engine::Color::White();
  button.SetColors(colors);

  engine::Transform& transform = *button.GetTransform();
  capture->baseRate = transform.LocalScale();

  button.OnPointerDown()
      .Where([capture](const engine::Unit&) { return capture->button->Interactable(); })
      .Subscribe([capture] {
        if (!capture->audioFileName.empty()) {
          if (AudioManager* audio = AudioManager::Instance()) audio->PlaySe(capture->audioFileName, false, 1.0f);
        }
        const engine::Vector3 base = capture->baseRate;
        engine::DOScale(*capture->button->GetTransform(),
                        engine::Vector3(base.x * capture->expansionRate, base.y * capture->expansionRate, 0.0f),
                        kTouchScaleDuration);
      })
      .AddTo(button);
  button.OnPointerUp()
      .Subscribe(
          [capture] { engine::DOScale(*capture->button->GetTransform(), capture->baseRate, kTouchScaleDuration); })
      .AddTo(button);
  return button;
}

std::string UIUtility::ConvertCoinUnit(float number, bool isBlock) {
  std::string text;
  AppendCoinUnit(number, isBlock, text);
  return text;
}

void UIUtility::AppendCoinUnit(float number, bool isBlock, std::string& out) {
  // No unit fits an infinity (the barrier of a stage far beyond the tables has one), and a NaN
  // has no digits: the screen shows a sign a player can read instead of "Infinity" or "NaN".
  if (std::isinf(number)) {
    out.append(number < 0.0f ? kNegativeInfinityText : kInfinityText);
    return;
  }
  if (std::isnan(number)) {
    out.append(kNotANumberText);
    return;
  }
  if (number < 1000.0f) {
    AppendFixed(out, number, 0);
    return;
  }

  int p = 3;
  while (p < kLastPower && number >= std::pow(10.0f, static_cast<float>(p + 3))) p += 3;
  if (p >= kLastPower) {
    AppendFixed(out, number / std::pow(10.0f, static_cast<float>(kLastPower)), 1);
    AppendUnit(out, kUnits[kUnitCount - 1]);
    return;
  }

  const float n = number / std::pow(10.0f, static_cast<float>(p));
  if (n >= 100.0f || (n >= 10.0f && isBlock)) {
    AppendFixed(out, std::floor(n), 0);
  } else if (n >= 10.0f || isBlock) {
    AppendFixed(out, std::floor(n * 10.0f) / 10.0f, 1);
  } else {
    AppendFixed(out, std::floor(n * 100.0f) / 100.0f, 2);
  }
  AppendUnit(out, kUnits[p / 3]);
}

engine::Color UIUtility::GetAlphaColor(engine::Color baseColor, float alpha) {
  return engine::Color{baseColor.r, baseColor.g, baseColor.b, alpha};
}
