#pragma once
// How the ad simulator looks: its test banner as a strip across the top of the screen, and a
// full-screen test ad (interstitial or rewarded video) with its countdown and a close button in
// the top-right corner. Drawn as a screen pass above every canvas (the game and the HUD), in
// the window and on the headless device alike; only the GUI overlay (debug panel) comes later.
// Every label says it is a test ad.
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class Engine;
class IRenderDevice;
}  // namespace engine

class AdSimulator;

class AdSimulatorView {
 public:
  static constexpr int kScreenPassOrder = 1000;  //!< after the canvases' pass
  // The smart banner on a 360-point-wide phone: 50 points high.
  static constexpr float kBannerHeightPerWidth = 50.0f / 360.0f;

  AdSimulatorView(engine::Engine& engine, const AdSimulator& simulator);
  ~AdSimulatorView();
  AdSimulatorView(const AdSimulatorView&) = delete;
  AdSimulatorView& operator=(const AdSimulatorView&) = delete;

  // The close button of a full-screen ad, in screen pixels (origin bottom-left).
  static engine::Bounds CloseButton(int screenWidth, int screenHeight);

 private:
  void Draw(engine::IRenderDevice& device) const;
  void DrawBanner(engine::IRenderDevice& device, float width, float height) const;
  void DrawFullScreen(engine::IRenderDevice& device, float width, float height) const;

  engine::Engine& _engine;
  const AdSimulator& _simulator;
  std::uint32_t _pass = 0;
};
