/*
 * Counts frames and time in Update, turns them into a rate when a window closes, and draws the
 * last rate in OnGUI. Awake sets the box and font first, so drawing has a size before any window
 * ends.
 */
#include "debug/FpsCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Gui.h"

double FpsCounter::MeasureRate(int frames, float seconds) {
  // For example, 30 frames in 0.505 s give about 59.406, which scales to 594.06, rounds to 594 and
  // returns 59.4.
  const float rate = static_cast<float>(frames) / seconds;
  return std::round(static_cast<double>(rate) * 10.0) / 10.0;
}

std::string FpsCounter::LabelText(double frameRate) {
  // The shortest form of a double fits in 32 characters; on an error no digits would be added.
  char number[32];
  const auto [end, ec] = std::to_chars(number, number + sizeof number, frameRate);
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
  std::string text = " ";
  text.append(number, ec == std::errc() ? end : number);
  text += "fps";
  return text;
}

void FpsCounter::Awake() { UpdateSize(); }

void FpsCounter::Update() {
  ++frameCount;
  elapsedTime += engine::Time::DeltaTime();
  // Exactly 0.5 s keeps the window open, so the divisor below is always above 0.5.
  if (elapsedTime <= kWindowSeconds) return;
  frameRate = MeasureRate(frameCount, elapsedTime);
  frameCount = 0;
  elapsedTime = 0.0f;
  if (CurrentLongSide() != screenLongSide) UpdateSize();
}

void FpsCounter::OnGUI() {
  engine::Gui::Box(boxRect, "");
  engine::Gui::Label(boxRect, LabelText(frameRate), style);
}

int FpsCounter::CurrentLongSide() { return std::max(engine::Screen::Width(), engine::Screen::Height()); }

void FpsCounter::UpdateSize() {
  screenLongSide = CurrentLongSide();
  // Whole pixels: the sizes are integer quotients of the long side.
  boxRect =
      engine::GuiRect{1.0f, 1.0f,
                      static_cast<float>(screenLongSide / kBoxWidthDivisor),    // NOLINT(bugprone-integer-division)
                      static_cast<float>(screenLongSide / kBoxHeightDivisor)};  // NOLINT(bugprone-integer-division)
  style.fontSize = static_cast<int>(screenLongSide / kFontDivisor);
  style.normalTextColor = engine::Color::White();
}
