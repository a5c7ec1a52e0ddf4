#pragma once
// A development aid: the frame rate over half-second windows, drawn in the top-left corner
// through the immediate-mode GUI, in a box and a font sized from the screen's long side.
//  - Every frame counts one and adds the scaled delta time; the first frame after more than
//    0.5 s has gathered closes the window: rate = frames / time in single precision, rounded to
//    one decimal with halves away from zero, and only then is the screen size looked at
//    again. While the time scale is 0 no time gathers and the shown rate stays as it was.
//  - Size from the long side L: box (1, 1, L / 10, L / 30) with whole-number divisions, font
//    L / 36.8 truncated (1920 gives 192 x 64 and 52), white text. A rotation keeps L and so
//    changes nothing.
//  - The label is " " + the rate in its shortest form + "fps": " 60fps", " 59.5fps"; it shows
//    " 0fps" until the first window closes.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/GuiStyle.h"
#include "engine/render/IRenderDevice.h"

class FpsCounter : public engine::Component {
 public:
  static constexpr float kWindowSeconds = 0.5f;
  static constexpr int kBoxWidthDivisor = 10;
  static constexpr int kBoxHeightDivisor = 30;
  static constexpr double kFontDivisor = 36.8;

  // frames / seconds in single precision, rounded to one decimal, halves away from zero.
  static double MeasureRate(int frames, float seconds);
  static std::string LabelText(double frameRate);

  double FrameRate() const { return frameRate; }
  int ScreenLongSide() const { return screenLongSide; }
  engine::GuiRect BoxRect() const { return boxRect; }
  const engine::GuiStyle& Style() const { return style; }

  void Awake() override;
  void Update() override;
  void OnGUI() override;

 private:
  static int CurrentLongSide();
  void UpdateSize();

  int screenLongSide = 0;
  engine::GuiRect boxRect;
  engine::GuiStyle style;
  int frameCount = 0;
  float elapsedTime = 0.0f;
  double frameRate = 0.0;
};
