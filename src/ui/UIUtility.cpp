#include "ui/UIUtility.h"

#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "common/Format.h"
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

std::string WithUnit(const std::string& digits, const char* unit) {
  return digits + "<size=80%>" + unit + "</size>";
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
      .Subscribe([capture] { engine::DOScale(*capture->button->GetTransform(), capture->baseRate, kTouchScaleDuration); })
      .AddTo(button);
  return button;
}

std::string UIUtility::ConvertCoinUnit(float number, bool isBlock) {
  if (number < 1000.0f) return Format::Apply("{0:F0}", {number});

  int p = 3;
  while (p < kLastPower && number >= std::pow(10.0f, static_cast<float>(p + 3))) p += 3;
  if (p >= kLastPower) {
    return Format::Apply("{0:F1}<size=80%>{1}</size>",
                         {number / std::pow(10.0f, static_cast<float>(kLastPower)), kUnits[kUnitCount - 1]});
  }

  const float n = number / std::pow(10.0f, static_cast<float>(p));
  const char* unit = kUnits[p / 3];
  if (n >= 100.0f) return WithUnit(Format::Fixed(std::floor(n), 0), unit);
  if (n >= 10.0f) {
    if (isBlock) return WithUnit(Format::Fixed(std::floor(n), 0), unit);
    return WithUnit(Format::Fixed(std::floor(n * 10.0f) / 10.0f, 1), unit);
  }
  if (isBlock) return WithUnit(Format::Fixed(std::floor(n * 10.0f) / 10.0f, 1), unit);
  return WithUnit(Format::Fixed(std::floor(n * 100.0f) / 100.0f, 2), unit);
}

engine::Color UIUtility::GetAlphaColor(engine::Color baseColor, float alpha) {
  return engine::Color{baseColor.r, baseColor.g, baseColor.b, alpha};
}
