#include "engine/backend/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlTextRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/SdlTestSupport.h"

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A software renderer drawing into a plain surface: no window, no display, pixels readable.
class SdlRenderDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdl_test::UseDummyDrivers();
    _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) GTEST_SKIP() << "no SDL software renderer: " << SDL_GetError();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _device = std::make_unique<SdlRenderDevice>(_renderer);
    _device->SetViewport(0, 0, kWidth, kHeight);
    _device->SetScreenSize(kWidth, kHeight);
  }
  void TearDown() override {
    _device.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
  }

  // Pixel at engine screen coordinates (origin bottom-left, y up) as 0xRRGGBB.
  std::uint32_t PixelAt(int x, int yUp) const {
    std::uint32_t argb = 0;
    SDL_RenderSetViewport(_renderer, nullptr);  // read rectangles are relative to the viewport
    const SDL_Rect one{x, kHeight - 1 - yUp, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0) << SDL_GetError();
    return argb & 0xFFFFFFu;
  }
  // Bounding box (window rows/columns) of pixels that differ from `background`; empty when none.
  SDL_Rect InkBox(std::uint32_t background) const {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SDL_RenderSetViewport(_renderer, nullptr);
    EXPECT_EQ(SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4), 0);
    int minX = kWidth, minY = kHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if ((pixels[static_cast<std::size_t>(y) * kWidth + x] & 0xFFFFFFu) == background) continue;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
    }
    if (maxX < 0) return {0, 0, 0, 0};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
  }

  // The whole window as 0xRRGGBB, rows top down.
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SDL_RenderSetViewport(_renderer, nullptr);
    EXPECT_EQ(SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4), 0);
    for (std::uint32_t& p : pixels) p &= 0xFFFFFFu;
    return pixels;
  }

  // Pixels of `composed` more than a few steps from every pixel of `batched` at the same place
  // or one pixel away: two rasterisers may disagree on which pixels an edge takes.
  static int PixelsApart(const std::vector<std::uint32_t>& batched, const std::vector<std::uint32_t>& composed) {
    int apart = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t pixel = composed[static_cast<std::size_t>(y) * kWidth + x];
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = std::clamp(x + dx, 0, kWidth - 1), ny = std::clamp(y + dy, 0, kHeight - 1);
            const std::uint32_t other = batched[static_cast<std::size_t>(ny) * kWidth + nx];
            int worst = 0;
            for (int shift : {0, 8, 16}) {
              worst = std::max(
                  worst, std::abs(static_cast<int>(other >> shift & 0xFF) - static_cast<int>(pixel >> shift & 0xFF)));
            }
            best = std::min(best, worst);
          }
        }
        if (best > 4) ++apart;
      }
    }
    return apart;
  }

  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderDevice> _device;
};

// The shape tests run twice: shapes handed to SDL one batch after another, and shapes composed
// into the device's own layer first (as on a software rasteriser).
class SdlRenderDeviceShapeTest : public SdlRenderDeviceTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SdlRenderDeviceTest::SetUp();
    if (_device) _device->SetComposeOnCpu(GetParam());
  }
};

INSTANTIATE_TEST_SUITE_P(BothPaths, SdlRenderDeviceShapeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("Composed") : std::string("Batched");
                         });

TEST_P(SdlRenderDeviceShapeTest, ClearsAndDrawsEveryShapeWhereAsked) {
  LogCapture log;
  _device->BeginFrame(Color::Hex(0x0000FF));
  struct Case {
    SpriteShape shape;
    Vector2 center;
  };
  const Case cases[] = {{SpriteShape::Rect, {40, 40}},
                        {SpriteShape::Circle, {120, 40}},
                        {SpriteShape::RoundedBox, {200, 40}},
                        {SpriteShape::Glow, {280, 40}},
                        {SpriteShape::Ring, {40, 160}}};
  for (const Case& c : cases) {
    ShapeDraw draw;
    draw.shape = c.shape;
    draw.center = c.center;
    draw.size = {60, 60};
    draw.cornerRadius = 10;
    draw.thickness = 20;  // a ring covers its outer third
    draw.color = Color::Hex(0xFF0000);
    _device->DrawShape(draw);
  }
  ShapeDraw gradient;
  gradient.shape = SpriteShape::Rect;
  gradient.center = {200, 160};
  gradient.size = {60, 60};
  gradient.color = Color::White();
  gradient.hasGradient = true;
  gradient.gradientTop = Color::Hex(0x00FF00);
  gradient.gradientBottom = Color::Hex(0xFF0000);
  _device->DrawShape(gradient);
  _device->EndFrame();  // shapes reach the renderer together, at the latest when the frame ends

  EXPECT_EQ(PixelAt(5, 5), 0x0000FFu);     // clear colour where nothing is drawn
  EXPECT_EQ(PixelAt(40, 40), 0xFF0000u);   // rect
  EXPECT_EQ(PixelAt(120, 40), 0xFF0000u);  // disc centre
  EXPECT_EQ(PixelAt(200, 40), 0xFF0000u);  // rounded box centre
  EXPECT_EQ(PixelAt(201, 12), 0xFF0000u);  // rounded box edge between the corners
  EXPECT_EQ(PixelAt(171, 11), 0x0000FFu);  // outside its rounded corner
  EXPECT_NE(PixelAt(280, 40), 0x0000FFu);  // glow centre
  EXPECT_EQ(PixelAt(40, 160), 0x0000FFu);  // ring hole
  EXPECT_EQ(PixelAt(15, 160), 0xFF0000u);  // ring band
  // Vertex colours: red at the bottom, green at the top.
  const std::uint32_t low = PixelAt(200, 133), high = PixelAt(200, 187);
  EXPECT_GT(low >> 16 & 0xFF, 200u);
  EXPECT_LT(low >> 8 & 0xFF, 60u);
  EXPECT_GT(high >> 8 & 0xFF, 200u);
  EXPECT_LT(high >> 16 & 0xFF, 60u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Small round shapes come from small cells, larger ones from the large: either way a disc fills
// its circle and no more, and a ring keeps its hole.
TEST_P(SdlRenderDeviceShapeTest, RoundShapesKeepTheirSizeOnEitherSideOfTheSmallCells) {
  for (const float diameter : {12.0f, 32.0f, 33.0f, 90.0f}) {
    for (const SpriteShape shape : {SpriteShape::Circle, SpriteShape::Ring}) {
      SCOPED_TRACE(::testing::Message() << "diameter " << diameter << (shape == SpriteShape::Ring ? " ring" : " disc"));
      _device->BeginFrame(Color::Black());
      ShapeDraw draw;
      draw.shape = shape;
      draw.center = {160, 120};
      draw.size = {diameter, diameter};
      draw.thickness = diameter * 0.25f;
      draw.color = Color::White();
      _device->DrawShape(draw);
      _device->EndFrame();
      const SDL_Rect ink = InkBox(0x000000);
      EXPECT_NEAR(ink.w, diameter, 2.0f);
      EXPECT_NEAR(ink.h, diameter, 2.0f);
      const int reach = static_cast<int>(diameter * 0.5f * 0.8f);  // inside the square, outside the circle
      EXPECT_EQ(PixelAt(160 + reach, 120 + reach), 0x000000u);
      if (shape == SpriteShape::Ring) {
        EXPECT_EQ(PixelAt(160, 120), 0x000000u);
      } else {
        EXPECT_EQ(PixelAt(160, 120), 0xFFFFFFu);
      }
    }
  }
}

TEST_P(SdlRenderDeviceShapeTest, ViewportLeavesBarsInTheBarColour) {
  _device->SetViewport(100, 0, 120, kHeight);
  _device->SetScreenSize(120, kHeight);
  _device->SetBarColor(Color::Hex(0x00FF00));
  _device->BeginFrame(Color::Hex(0x000000));
  ShapeDraw draw;
  draw.center = {10, 10};  // screen pixels inside the viewport
  draw.size = {10, 10};
  draw.color = Color::Hex(0xFFFFFF);
  _device->DrawShape(draw);
  _device->EndFrame();
  EXPECT_EQ(PixelAt(50, 100), 0x00FF00u);
  EXPECT_EQ(PixelAt(250, 100), 0x00FF00u);
  EXPECT_EQ(PixelAt(150, 100), 0x000000u);
  EXPECT_EQ(PixelAt(110, 10), 0xFFFFFFu);
}

// Blending rounds differently from renderer to renderer: a channel may be a few steps off.
::testing::AssertionResult NearColour(std::uint32_t actual, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>(actual >> shift & 0xFF), e = static_cast<int>(expected >> shift & 0xFF);
    if (std::abs(a - e) > 4) return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
  }
  return ::testing::AssertionSuccess();
}

ShapeDraw Square(SpriteShape shape, Vector2 center, float side, Color color) {
  ShapeDraw draw;
  draw.shape = shape;
  draw.center = center;
  draw.size = {side, side};
  draw.cornerRadius = side * 0.25f;
  draw.color = color;
  return draw;
}

// Shapes are handed over in batches, plain and textured, opaque and blended apart: whatever
// the batches, a later shape covers an earlier one where they overlap.
TEST_P(SdlRenderDeviceShapeTest, LaterShapesCoverEarlierOnesAcrossBatches) {
  _device->BeginFrame(Color::Hex(0x000000));
  _device->DrawShape(Square(SpriteShape::Circle, {60, 60}, 80, Color::Hex(0xFF0000)));
  _device->DrawShape(Square(SpriteShape::Rect, {60, 60}, 20, Color::Hex(0x00FF00)));  // plain, opaque
  _device->DrawShape(Square(SpriteShape::Rect, {60, 60}, 10, Color{0, 0, 1, 0.5f}));  // plain, blended
  _device->DrawShape(Square(SpriteShape::RoundedBox, {160, 60}, 80, Color::Hex(0xFFFFFF)));
  _device->DrawShape(Square(SpriteShape::Circle, {160, 60}, 20, Color::Hex(0x0000FF)));  // on the box's middle
  _device->EndFrame();
  EXPECT_EQ(PixelAt(60, 75), 0xFF0000u);
  EXPECT_EQ(PixelAt(60, 68), 0x00FF00u);
  EXPECT_TRUE(NearColour(PixelAt(60, 60), 0x008080u));
  EXPECT_EQ(PixelAt(160, 60), 0x0000FFu);
  EXPECT_EQ(PixelAt(160, 90), 0xFFFFFFu);
}

// What an opaque rectangle over the whole screen hides is not drawn at all; a translucent one
// hides nothing.
TEST_P(SdlRenderDeviceShapeTest, AnOpaqueRectangleOverTheScreenHidesWhatCameBefore) {
  _device->BeginFrame(Color::Hex(0x000000));
  _device->DrawShape(Square(SpriteShape::Circle, {60, 60}, 80, Color::Hex(0xFF0000)));
  ShapeDraw cover = Square(SpriteShape::Rect, {kWidth * 0.5f, kHeight * 0.5f}, 0, Color::Hex(0x202020));
  cover.size = {kWidth, kHeight};
  _device->DrawShape(cover);
  cover.color = Color{1, 1, 1, 0.5f};
  _device->DrawShape(Square(SpriteShape::Circle, {200, 60}, 80, Color::Hex(0x00FF00)));
  _device->DrawShape(cover);
  _device->EndFrame();
  EXPECT_TRUE(NearColour(PixelAt(60, 60), 0x909090u));  // no red under the cover
  EXPECT_TRUE(NearColour(PixelAt(200, 60), 0x80FF80u));
}

TextRunDraw TextRun(std::string_view text, float size) {
  TextRunDraw run;
  run.text = text;
  run.baselineLeft = {20, 100};
  run.fontSize = size;
  run.color = Color::White();
  return run;
}

// A rotated shape leaves the layer: what the layer composed stays under it, and what comes
// after it covers it, whichever path each shape takes.
TEST_P(SdlRenderDeviceShapeTest, ShapesKeepTheirOrderAroundARotatedOne) {
  _device->BeginFrame(Color::Hex(0x000000));
  _device->DrawShape(Square(SpriteShape::Rect, {100, 100}, 80, Color::Hex(0xFF0000)));
  ShapeDraw turned = Square(SpriteShape::Rect, {100, 100}, 40, Color::Hex(0x00FF00));
  turned.rotationDegrees = 45;
  _device->DrawShape(turned);
  _device->DrawShape(Square(SpriteShape::Circle, {100, 100}, 16, Color::Hex(0x0000FF)));
  _device->DrawShape(Square(SpriteShape::Rect, {200, 100}, 20, Color::Hex(0xFFFF00)));
  _device->EndFrame();
  EXPECT_EQ(PixelAt(65, 100), 0xFF0000u);   // the first square, outside the turned one
  EXPECT_EQ(PixelAt(100, 122), 0x00FF00u);  // the turned square's top corner, over the first
  EXPECT_EQ(PixelAt(100, 100), 0x0000FFu);  // the disc, over both
  EXPECT_EQ(PixelAt(200, 100), 0xFFFF00u);  // after the layer ended, shapes still draw
  EXPECT_EQ(PixelAt(300, 200), 0x000000u);
}

// Frames whose first drawing is not a shape (text, the GUI pass, nothing at all) are still
// cleared, and shapes after text draw over it.
TEST_P(SdlRenderDeviceShapeTest, FramesAreClearedWhateverComesFirst) {
  for (int first = 0; first < 3; ++first) {
    SCOPED_TRACE(::testing::Message() << "first " << first);
    _device->BeginFrame(Color::Hex(0xFF00FF));  // dirty the screen
    _device->DrawShape(Square(SpriteShape::Rect, {160, 120}, 400, Color::Hex(0xFFFFFF)));
    _device->EndFrame();
    _device->BeginFrame(Color::Hex(0x102030));
    if (first == 1) _device->DrawText(TextRun("A", 20));
    if (first == 2) _device->DrawGui({});
    _device->DrawShape(Square(SpriteShape::Circle, {250, 50}, 20, Color::Hex(0x00FF00)));
    _device->EndFrame();
    EXPECT_EQ(PixelAt(300, 200), 0x102030u);
    EXPECT_EQ(PixelAt(5, 5), 0x102030u);
    EXPECT_EQ(PixelAt(250, 50), 0x00FF00u);
  }
}

// The layer draws what SDL draws: the same cells, vertex colours and blending, to within the
// rounding and edge rules of two rasterisers. Each case is drawn once per path on the same
// background and the two pictures compared pixel by pixel.
TEST_F(SdlRenderDeviceTest, TheLayerDrawsWhatTheRendererDraws) {
  struct Case {
    const char* what;
    SpriteShape shape;
    Vector2 center;
    Vector2 size;
    Color color;
    bool gradient = false;
    bool flipY = false;
  };
  const Color halo{1.0f, 0.9f, 0.8f, 0.35f};
  const Case cases[] = {
      {"opaque rect", SpriteShape::Rect, {100.3f, 80.6f}, {41, 23}, Color::Hex(0x336699)},
      {"translucent rect", SpriteShape::Rect, {100, 80}, {40, 24}, Color{1, 0.5f, 0, 0.5f}},
      {"gradient rect", SpriteShape::Rect, {160, 120}, {120, 90}, Color::White(), true},
      {"flipped gradient", SpriteShape::Rect, {160, 120}, {120, 90}, Color{1, 1, 1, 0.7f}, true, true},
      {"ball core", SpriteShape::Circle, {57.4f, 61.8f}, {16, 16}, Color{0.3f, 0.6f, 1, 0.5f}, true},
      {"ball halo", SpriteShape::Glow, {57.4f, 61.8f}, {32, 32}, halo},
      {"large disc", SpriteShape::Circle, {200, 130}, {90, 90}, Color::Hex(0xFF8800)},
      {"large glow", SpriteShape::Glow, {160, 120}, {207, 207}, Color{1, 1, 1, 0.6f}},
      {"ring", SpriteShape::Ring, {120.5f, 100.5f}, {60, 60}, Color::Hex(0x00FF00)},
      {"rounded box", SpriteShape::RoundedBox, {150, 110}, {200, 30}, Color::Hex(0xCCDDEE), true},
      {"past the edges", SpriteShape::Glow, {5, 235}, {40, 40}, Color::White()},
  };
  const auto draw = [this](const Case& c, bool composed) {
    _device->SetComposeOnCpu(composed);
    _device->BeginFrame(Color::Hex(0x1E1E30));
    _device->DrawShape(Square(SpriteShape::Rect, {80, 60}, 100, Color::Hex(0x804020)));  // something to blend over
    ShapeDraw shape = Square(c.shape, c.center, 0, c.color);
    shape.size = c.size;
    shape.cornerRadius = 12;
    shape.thickness = 10;
    shape.hasGradient = c.gradient;
    shape.gradientTop = Color::Hex(0xFFFFFF);
    shape.gradientBottom = Color::Hex(0x2060C0);
    shape.flipY = c.flipY;
    _device->DrawShape(shape);
    _device->EndFrame();
    return Pixels();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint32_t> batched = draw(c, false), composed = draw(c, true);
    const int off = PixelsApart(batched, composed);
    // Rounding moves a channel by a step or two. A cell drawn far smaller than its texels is
    // sampled nearest, and where the two rasterisers pick neighbouring texels of its rim, an
    // outline pixel flips between inside and out: some of the outline, never the area.
    EXPECT_LE(off, static_cast<int>(c.size.x + c.size.y) / 2);
  }
}

// Text composed into the layer looks as SDL draws it: glyphs, outlines under fills, colours
// and translucency, and shapes before and after it in their order.
TEST_F(SdlRenderDeviceTest, TextInTheLayerLooksAsSdlDrawsIt) {
  if (!_device->Text().HasFonts()) GTEST_SKIP() << "no fonts installed";
  const auto draw = [this](bool composed) {
    _device->SetComposeOnCpu(composed);
    _device->BeginFrame(Color::Hex(0x1E1E30));
    _device->DrawShape(Square(SpriteShape::Rect, {160, 60}, 100, Color::Hex(0x804020)));
    TextRunDraw hp = TextRun("HP: 290", 45);
    hp.baselineLeft = {30, 150};
    hp.color = Color::Hex(0xFFEEFF);
    hp.outlineColor = Color::Hex(0x6040C0);
    hp.outlineWidth = 3;
    _device->DrawText(hp);
    TextRunDraw faint = TextRun("\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\xAB 75", 28);  // ボール
    faint.baselineLeft = {120, 40};
    faint.color = Color{0.2f, 1, 0.4f, 0.6f};
    _device->DrawText(faint);
    _device->DrawShape(Square(SpriteShape::Circle, {70, 165}, 30, Color{0, 0.5f, 1, 0.8f}));  // over the text
    _device->EndFrame();
    return Pixels();
  };
  const std::vector<std::uint32_t> batched = draw(false), composed = draw(true);
  int ink = 0;
  for (std::uint32_t p : batched) ink += p != 0x1E1E30u && p != 0x804020u ? 1 : 0;
  ASSERT_GT(ink, 2000);
  EXPECT_LE(PixelsApart(batched, composed), ink / 50);
}

// Glyph images are filtered linearly: a run placed half a pixel to the right is drawn as the
// average of the run one pixel apart on either side, not snapped to one of them.
TEST_F(SdlRenderDeviceTest, TextInTheLayerIsFilteredBetweenPixels) {
  if (!_device->Text().HasFonts()) GTEST_SKIP() << "no fonts installed";
  _device->SetComposeOnCpu(true);
  const auto draw = [this](float x) {
    _device->BeginFrame(Color::Black());
    _device->DrawShape(Square(SpriteShape::Rect, {5, 5}, 2, Color::Hex(0x000001)));  // the layer starts here
    TextRunDraw run = TextRun("WAVE 7", 40);
    run.baselineLeft = {x, 100};
    _device->DrawText(run);
    _device->EndFrame();
    return Pixels();
  };
  const std::vector<std::uint32_t> left = draw(30), right = draw(31), between = draw(30.5f);
  int inked = 0, wrong = 0;
  for (std::size_t i = 0; i < between.size(); ++i) {
    const int average = static_cast<int>(((left[i] & 0xFF) + (right[i] & 0xFF) + 1) / 2);
    if ((left[i] & 0xFF) != (right[i] & 0xFF)) ++inked;
    if (std::abs(static_cast<int>(between[i] & 0xFF) - average) > 2) ++wrong;
  }
  ASSERT_GT(inked, 200);
  EXPECT_LE(wrong, inked / 100);
}

TEST_F(SdlRenderDeviceTest, DrawsLatinAndJapaneseText) {
  if (!_device->Text().HasFonts()) GTEST_SKIP() << "no fonts installed";
  for (const char* text : {"STAGE 3", "\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8"}) {  // ステージ
    SCOPED_TRACE(text);
    LogCapture log;
    _device->BeginFrame(Color::Black());
    const TextMetrics metrics = _device->MeasureText(text, 40, false);
    EXPECT_GT(metrics.width, 40.0f);
    EXPECT_GT(metrics.ascent, 20.0f);
    _device->DrawText(TextRun(text, 40));
    const SDL_Rect ink = InkBox(0x000000);
    EXPECT_GT(ink.w, 40);
    EXPECT_GT(ink.h, 15);
    // Baseline at y=100 up is window row 140; the glyphs sit above it.
    EXPECT_LE(ink.y + ink.h, kHeight - 100 + 12);
    EXPECT_GE(ink.x, 15);
    _device->EndFrame();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  }
}

TEST_F(SdlRenderDeviceTest, ChangingTextRendersOnlyGlyphsNotSeenBefore) {
  if (!_device->Text().HasFonts()) GTEST_SKIP() << "no fonts installed";
  const auto frame = [this](const std::string& text) {
    _device->BeginFrame(Color::Black());
    _device->DrawText(TextRun(text, 24));
    _device->EndFrame();
  };
  frame("SCORE 120");
  const std::size_t first = _device->Text().RenderedGlyphs();
  EXPECT_GE(first, 8u);  // S C O R E, the space, 1 2 0: repeated letters only once
  EXPECT_LE(first, 9u);
  // A score counting up reuses the digits it has drawn.
  for (const char* text : {"SCORE 210", "SCORE 102", "SCORE 120"}) frame(text);
  EXPECT_EQ(_device->Text().RenderedGlyphs(), first);
  frame("SCORE 345");
  EXPECT_EQ(_device->Text().RenderedGlyphs(), first + 3);
}

TEST_F(SdlRenderDeviceTest, TextThatOverflowsTheGlyphAtlasStillDraws) {
  if (!_device->Text().HasFonts()) GTEST_SKIP() << "no fonts installed";
  // Large glyphs in many sizes fill the atlas several times over; every run still draws whole.
  LogCapture log;
  for (int size = 90; size < 150; ++size) {
    _device->BeginFrame(Color::Black());
    TextRunDraw run = TextRun("WM", static_cast<float>(size));
    run.baselineLeft = {10, 60};
    _device->DrawText(run);
    const SDL_Rect ink = InkBox(0x000000);
    _device->EndFrame();
    ASSERT_GT(ink.w, size) << "size " << size;
  }
  EXPECT_GT(_device->Text().RenderedGlyphs(), 120u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Through the engine's renderer: rich text markup is laid out before it reaches the device.
TEST_F(SdlRenderDeviceTest, SizeTagShrinksTextAndIsNotDrawn) {
  if (!_device->Text().HasFonts()) GTEST_SKIP() << "no fonts installed";
  auto inkOf = [this](const std::string& text) {
    Engine engine;
    engine.SetScreenSize(kWidth, kHeight);
    engine.Subsystem<Renderer>().SetDevice(_device.get());
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto& camera = cam->AddComponent<Camera>();
    camera.SetBackgroundColor(Color::Black());
    camera.SetOrthographicSize(1.2f);  // 100 pixels per unit: reference pixels are screen pixels
    auto& label = GameObject::Create("Label")->AddComponent<TextMesh>(text);
    label.SetFontSize(60);
    LogCapture log;
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    engine.Subsystem<Renderer>().SetDevice(nullptr);
    return InkBox(0x000000);
  };
  const SDL_Rect full = inkOf("HH");
  const SDL_Rect small = inkOf("<size=80%>HH</size>");
  const SDL_Rect japanese = inkOf("<size=80%>\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\xAB</size>");  // ボール
  ASSERT_GT(full.h, 20);
  EXPECT_NEAR(static_cast<float>(small.h), static_cast<float>(full.h) * 0.8f, 3.0f);
  EXPECT_NEAR(static_cast<float>(small.w), static_cast<float>(full.w) * 0.8f, 4.0f);  // no "<size" glyphs
  EXPECT_GT(japanese.w, 0);
  EXPECT_GT(japanese.h, 10);
}

}  // namespace
}  // namespace engine
