#pragma once
// Fitting a fixed-aspect screen into a window of any shape: the largest centred viewport of
// the wanted aspect, bars on the remaining sides. Pure arithmetic so it is testable without
// a window. Window coordinates are pixels, origin top-left, y down (as windowing systems
// report them); screen coordinates are the engine's: origin bottom-left, y up, in viewport
// pixels.
#include "engine/math/Vector.h"

namespace engine {

struct Viewport {
  int x = 0;  //!< left edge in window pixels
  int y = 0;  //!< top edge in window pixels
  int width = 0;
  int height = 0;
  bool operator==(const Viewport&) const = default;
};

class Letterbox {
 public:
  // Largest viewport of aspect aspectWidth:aspectHeight centred in the window.
  static Viewport Fit(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight);
  // A window point to engine screen coordinates inside the viewport. Points on the bars map
  // outside 0..width / 0..height; callers decide whether that counts.
  static Vector2 WindowToScreen(Vector2 windowPoint, const Viewport& viewport);
  // Engine screen coordinates to window coordinates (the inverse of WindowToScreen).
  static Vector2 ScreenToWindow(Vector2 screenPoint, const Viewport& viewport);
};

}  // namespace engine
