/*
 * Draws the simulated ads. The constructor registers a screen pass whose callback is Draw, which
 * asks the simulator for its state on each call and paints the banner, the full-screen ad, both or
 * neither. The view keeps no ad state and changes none, so what appears follows the simulator
 * alone. Sizes are written for a screen 960 high and multiplied by height / 960, and y grows
 * upward, so offsets subtracted from height count down from the top edge. Box and Line turn these
 * numbers into device draws.
 */
#include "ads/sdk/AdSimulatorView.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "ads/sdk/AdSimulator.h"
#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::Vector2;

namespace {

// The 540 x 960 reference the sizes below are given in.
constexpr float kReferenceHeight = 960.0f;

// The strip's face and the ink on it; the ink also writes the "Ad" badge.
constexpr Color kBannerFace = Color::Hex(0xF4F4F6);
constexpr Color kBannerInk = Color::Hex(0x30323A);
// Used for the badge and for the thin line along the banner's lower edge.
constexpr Color kBadge = Color::Hex(0xF2C230);
// Besides the backdrop, this is the ink of the X once the close button has turned white.
constexpr Color kCover = Color::Hex(0x14161D);
// Also the face of the close button while closing is not yet allowed.
constexpr Color kCard = Color::Hex(0x252A36);
constexpr Color kAccent = Color::Hex(0x4FC3F7);
constexpr Color kReward = Color::Hex(0xFFD166);
constexpr Color kMutedInk = Color::Hex(0x9AA0B0);

// cornerRadius of a rounded box, or thickness of a ring.
void Box(engine::IRenderDevice& device, engine::SpriteShape shape, Vector2 center, Vector2 size, Color color,
         float edge = 0.0f) {
  // Both edge fields get the same number, so one parameter serves rounded boxes and rings; Rect
  // and Circle calls leave it at 0.
  engine::ShapeDraw draw;
  draw.shape = shape;
  draw.center = center;
  draw.size = size;
  draw.color = color;
  draw.cornerRadius = edge;
  draw.thickness = edge;
  device.DrawShape(draw);
}

// One line centred on the point.
void Line(engine::IRenderDevice& device, std::string_view text, Vector2 center, float fontSize, Color color,
          bool bold = false) {
  // Measured with the same size and weight that are drawn below, otherwise the text would sit off
  // centre.
  const engine::TextMetrics metrics = device.MeasureText(text, fontSize, bold);
  engine::TextRunDraw draw;
  draw.text = text;
  // Centres the span from descent to ascent, not the baseline. With ascent 20 and descent 6 the
  // baseline lies 7 below the centre, and the text reaches 13 above and 13 below it.
  draw.baselineLeft = {center.x - metrics.width * 0.5f, center.y - (metrics.ascent - metrics.descent) * 0.5f};
  draw.fontSize = fontSize;
  draw.bold = bold;
  draw.color = color;
  device.DrawText(draw);
}

}  // namespace

// Both references are kept, not copied, so the engine and the simulator must outlive the view.
AdSimulatorView::AdSimulatorView(engine::Engine& engine, const AdSimulator& simulator)
    : _engine(engine), _simulator(simulator) {
  // The callback holds this, so the pass must not outlast the view; the returned id is what the
  // destructor removes it by.
  _pass = engine.Subsystem<engine::Renderer>().AddScreenPass(kScreenPassOrder,
                                                             [this](engine::IRenderDevice& device) { Draw(device); });
}

AdSimulatorView::~AdSimulatorView() {
  // Looked up again and checked for null, so a view destroyed when the engine has no renderer does
  // nothing here.
  if (auto* renderer = _engine.FindSubsystem<engine::Renderer>()) renderer->RemoveScreenPass(_pass);
}

// The box is given as centre and half extents. On 540 x 960 the scale is 1 and the centre is (486,
// 906), so the button covers 456 to 516 across and 876 to 936 up, 24 from both edges. On 1080 x
// 1920 all of these double.
engine::Bounds AdSimulatorView::CloseButton(int screenWidth, int screenHeight) {
  const float scale = static_cast<float>(screenHeight) / kReferenceHeight;
  const float half = 30.0f * scale;
  const float margin = 24.0f * scale;
  return {{static_cast<float>(screenWidth) - margin - half, static_cast<float>(screenHeight) - margin - half},
          {half, half}};
}

void AdSimulatorView::Draw(engine::IRenderDevice& device) const {
  const auto width = static_cast<float>(_engine.ScreenWidth());
  const auto height = static_cast<float>(_engine.ScreenHeight());
  // The banner goes first, so a full-screen ad shown at the same time is painted over it.
  if (_simulator.IsBannerShown()) DrawBanner(device, width, height);
  if (_simulator.Showing() != AdSimulator::FullScreen::None) DrawFullScreen(device, width, height);
}

void AdSimulatorView::DrawBanner(engine::IRenderDevice& device, float width, float height) const {
  // The strip's height follows the screen width, while its texts and badge follow the screen
  // height. A width of 540 gives 75 pixels, and rounding keeps the height whole.
  const float bannerHeight = std::round(width * kBannerHeightPerWidth);
  const float scale = height / kReferenceHeight;
  const float centerY = height - bannerHeight * 0.5f;
  Box(device, engine::SpriteShape::Rect, {width * 0.5f, centerY}, {width, bannerHeight}, kBannerFace);
  // Centred on the strip's lower edge, so half of its thickness lies outside the strip.
  Box(device, engine::SpriteShape::Rect, {width * 0.5f, height - bannerHeight}, {width, 2.0f * scale}, kBadge);
  const Vector2 badge{28.0f * scale, centerY};
  Box(device, engine::SpriteShape::RoundedBox, badge, {36.0f * scale, 24.0f * scale}, kBadge, 5.0f * scale);
  Line(device, "Ad", badge, 15.0f * scale, kBannerInk, true);
  Line(device, "Test Ad", {width * 0.5f, centerY + 10.0f * scale}, 22.0f * scale, kBannerInk, true);
  Line(device, "simulated banner, no network reached", {width * 0.5f, centerY - 14.0f * scale}, 14.0f * scale,
       kMutedInk);
}

void AdSimulatorView::DrawFullScreen(engine::IRenderDevice& device, float width, float height) const {
  const float scale = height / kReferenceHeight;
  const bool video = _simulator.Showing() == AdSimulator::FullScreen::RewardedVideo;
  const Vector2 middle{width * 0.5f, height * 0.5f};
  Box(device, engine::SpriteShape::Rect, middle, {width, height}, kCover);

  Line(device, "TEST AD", {middle.x, height - 150.0f * scale}, 56.0f * scale, Color::White(), true);
  Line(device, video ? "Rewarded video" : "Interstitial", {middle.x, height - 205.0f * scale}, 28.0f * scale, kAccent,
       true);

  Box(device, engine::SpriteShape::RoundedBox, middle, {420.0f * scale, 300.0f * scale}, kCard, 28.0f * scale);
  // Read once, so the number, the ring colour and the messages of one frame agree.
  const float secondsLeft = _simulator.SecondsLeft();
  char countdown[32];
  // Rounded up, so 4.2 seconds show as 5 and the last 0.3 as 1. A 0 is not drawn, because at zero
  // the text changes to "OK" or "X".
  std::snprintf(countdown, sizeof countdown, "%d", static_cast<int>(std::ceil(secondsLeft)));
  const bool counting = secondsLeft > 0.0f;
  Box(device, engine::SpriteShape::Ring, {middle.x, middle.y + 40.0f * scale}, {130.0f * scale, 130.0f * scale},
      counting ? kAccent : kReward, 8.0f * scale);
  if (video) {
    Line(device, counting ? countdown : "OK", {middle.x, middle.y + 40.0f * scale}, 60.0f * scale, Color::White(),
         true);
    Line(device, counting ? "Watch to the end for the reward" : "Reward granted", {middle.x, middle.y - 80.0f * scale},
         22.0f * scale, counting ? Color::White() : kReward, true);
  } else {
    Line(device, counting ? countdown : "X", {middle.x, middle.y + 40.0f * scale}, 60.0f * scale, Color::White(), true);
    Line(device, counting ? "You can close this ad soon" : "Close the ad with X", {middle.x, middle.y - 80.0f * scale},
         22.0f * scale, Color::White(), true);
  }

  // Taken from the same function that is public to other code, so the drawn button and the box
  // they get coincide.
  const engine::Bounds close = CloseButton(static_cast<int>(width), static_cast<int>(height));
  // The button's look follows CanClose, not the countdown, so it matches what the simulator allows
  // even where the two differ.
  const bool canClose = _simulator.CanClose();
  Box(device, engine::SpriteShape::Circle, close.center, close.Size(), canClose ? Color::White() : kCard);
  Line(device, "X", close.center, 30.0f * scale, canClose ? kCover : kMutedInk, true);

  Line(device, "Simulated ad: no ad network is reached", {middle.x, 70.0f * scale}, 18.0f * scale, kMutedInk);
}
