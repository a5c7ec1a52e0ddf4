// Letterbox arithmetic in integers, so reference window sizes fit exactly.
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Viewport Letterbox::Fit(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return {};
  // Integer cross-multiplication keeps the choice exact for the reference sizes.
  const std::int64_t wantWide = static_cast<std::int64_t>(windowWidth) * aspectHeight;
  const std::int64_t wantTall = static_cast<std::int64_t>(windowHeight) * aspectWidth;
  Viewport v;
  if (wantWide > wantTall) {
    // Window wider than the aspect: bars left and right.
    v.height = windowHeight;
    v.width = static_cast<int>(static_cast<std::int64_t>(windowHeight) * aspectWidth / aspectHeight);
  } else {
    v.width = windowWidth;
    v.height = static_cast<int>(static_cast<std::int64_t>(windowWidth) * aspectHeight / aspectWidth);
  }
  v.width = std::max(v.width, 1);
  v.height = std::max(v.height, 1);
  v.x = (windowWidth - v.width) / 2;
  v.y = (windowHeight - v.height) / 2;
  return v;
}

Vector2 Letterbox::WindowToScreen(Vector2 windowPoint, const Viewport& viewport) {
  return {windowPoint.x - static_cast<float>(viewport.x),
          static_cast<float>(viewport.height) - (windowPoint.y - static_cast<float>(viewport.y))};
}

Vector2 Letterbox::ScreenToWindow(Vector2 screenPoint, const Viewport& viewport) {
  return {screenPoint.x + static_cast<float>(viewport.x),
          static_cast<float>(viewport.y) + static_cast<float>(viewport.height) - screenPoint.y};
}

}  // namespace engine
