// SDL_Renderer shapes from cached radial textures and vertex-coloured geometry.
#include "engine/backend/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/SdlColor.h"
#include "engine/backend/sdl/SdlTextRenderer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kShapeTextureSize = 256;
constexpr int kRingSteps = 64;

// A white texture whose alpha is coverage(distance from centre in texels, radius in texels).
template <class Coverage>
SDL_Texture* MakeRadialTexture(SDL_Renderer* renderer, Coverage coverage) {
  const int n = kShapeTextureSize;
  std::vector<Uint32> pixels(static_cast<std::size_t>(n) * n);
  const float radius = static_cast<float>(n) * 0.5f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - radius;
      const float dy = static_cast<float>(y) + 0.5f - radius;
      const float a = std::clamp(coverage(std::sqrt(dx * dx + dy * dy), radius), 0.0f, 1.0f);
      pixels[static_cast<std::size_t>(y) * n + x] = (static_cast<Uint32>(ColorChannelByte(a)) << 24) | 0x00FFFFFFu;
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), n * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

float DiscCoverage(float d, float r) { return r - d; }

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : _renderer(renderer), _text(std::make_unique<SdlTextRenderer>(renderer)) {}

SdlRenderDevice::~SdlRenderDevice() {
  for (SDL_Texture* t : {_disc, _glow, _white})
    if (t) SDL_DestroyTexture(t);
  for (auto& [step, t] : _rings)
    if (t) SDL_DestroyTexture(t);
}

void SdlRenderDevice::SetScreenSize(int width, int height) {
  _screenWidth = width;
  _screenHeight = height;
}

void SdlRenderDevice::SetViewport(int x, int y, int width, int height) {
  _viewX = x;
  _viewY = y;
  _viewW = width;
  _viewH = height;
}

SDL_Texture* SdlRenderDevice::DiscTexture() {
  if (!_disc) _disc = MakeRadialTexture(_renderer, DiscCoverage);
  return _disc;
}

SDL_Texture* SdlRenderDevice::GlowTexture() {
  if (!_glow) {
    _glow = MakeRadialTexture(_renderer, [](float d, float r) {
      const float t = std::clamp(1.0f - d / r, 0.0f, 1.0f);
      return t * t * (3.0f - 2.0f * t);  // smoothstep: no visible rim
    });
  }
  return _glow;
}

SDL_Texture* SdlRenderDevice::RingTexture(int step) {
  step = std::clamp(step, 1, kRingSteps);
  if (auto it = _rings.find(step); it != _rings.end()) return it->second;
  const float fraction = static_cast<float>(step) / static_cast<float>(kRingSteps);
  SDL_Texture* t = MakeRadialTexture(_renderer, [fraction](float d, float r) {
    const float inner = r * (1.0f - fraction);
    return std::min(DiscCoverage(d, r), d - inner);
  });
  _rings[step] = t;
  return t;
}

SDL_Texture* SdlRenderDevice::WhiteTexture() {
  if (!_white) {
    const Uint32 pixels[16] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                               0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                               0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    if (_white) {
      SDL_UpdateTexture(_white, nullptr, pixels, 16);
      SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
    }
  }
  return _white;
}

void SdlRenderDevice::BeginFrame(Color clearColor) {
  SDL_RenderSetViewport(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, ColorChannelByte(_barColor.r), ColorChannelByte(_barColor.g),
                         ColorChannelByte(_barColor.b), 255);
  SDL_RenderClear(_renderer);
  const SDL_Rect view{_viewX, _viewY, _viewW, _viewH};
  SDL_RenderSetViewport(_renderer, &view);
  SDL_SetRenderDrawColor(_renderer, ColorChannelByte(clearColor.r), ColorChannelByte(clearColor.g),
                         ColorChannelByte(clearColor.b), 255);
  const SDL_Rect all{0, 0, _viewW, _viewH};
  SDL_RenderFillRect(_renderer, &all);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::DrawShape(const ShapeDraw& draw) {
  const float w = std::abs(draw.size.x);
  const float h = std::abs(draw.size.y);
  if (w <= 0 || h <= 0 || draw.color.a <= 0) return;

  SDL_Texture* texture = nullptr;
  // Grid of the quad in local pixels (y up) with texture coordinates along each axis: two
  // lines per axis for a plain quad, four for a nine-sliced rounded box. Fixed arrays keep
  // the per-shape path free of allocations.
  float xs[4] = {-w * 0.5f, w * 0.5f}, us[4] = {0.0f, 1.0f};
  float ys[4] = {-h * 0.5f, h * 0.5f}, vs[4] = {1.0f, 0.0f};
  std::size_t cols = 2, rows = 2;
  switch (draw.shape) {
    case SpriteShape::Rect:
      texture = WhiteTexture();
      us[0] = us[1] = vs[0] = vs[1] = 0.5f;
      break;
    case SpriteShape::Circle:
      texture = DiscTexture();
      break;
    case SpriteShape::Glow:
      texture = GlowTexture();
      break;
    case SpriteShape::Ring: {
      const float radius = std::min(w, h) * 0.5f;
      texture = RingTexture(static_cast<int>(std::lround(draw.thickness / radius * kRingSteps)));
      break;
    }
    case SpriteShape::RoundedBox: {
      texture = DiscTexture();
      const float r = std::clamp(draw.cornerRadius, 0.0f, std::min(w, h) * 0.5f);
      // Nine slices: corners from the disc's quadrants, edges and centre from its middle.
      const float gx[4] = {-w * 0.5f, -w * 0.5f + r, w * 0.5f - r, w * 0.5f};
      const float gy[4] = {-h * 0.5f, -h * 0.5f + r, h * 0.5f - r, h * 0.5f};
      const float gu[4] = {0.0f, 0.5f, 0.5f, 1.0f};
      const float gv[4] = {1.0f, 0.5f, 0.5f, 0.0f};
      std::copy(gx, gx + 4, xs);
      std::copy(gy, gy + 4, ys);
      std::copy(gu, gu + 4, us);
      std::copy(gv, gv + 4, vs);
      cols = rows = 4;
      break;
    }
  }
  if (!texture) return;

  const float radians = draw.rotationDegrees * 3.14159265f / 180.0f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  const float height = static_cast<float>(_screenHeight);
  SDL_Vertex vertices[16];
  int count = 0;
  for (std::size_t j = 0; j < rows; ++j) {
    float t = (ys[j] + h * 0.5f) / h;  // 0 bottom, 1 top
    if (draw.flipY) t = 1.0f - t;
    const Color tint = draw.hasGradient ? Lerp(draw.gradientBottom, draw.gradientTop, t) : Color::White();
    const SDL_Color c{ColorChannelByte(draw.color.r * tint.r), ColorChannelByte(draw.color.g * tint.g),
                      ColorChannelByte(draw.color.b * tint.b), ColorChannelByte(draw.color.a * tint.a)};
    for (std::size_t i = 0; i < cols; ++i) {
      const float lx = xs[i], ly = ys[j];
      const float sx = draw.center.x + lx * cs - ly * sn;
      const float sy = draw.center.y + lx * sn + ly * cs;
      const float u = draw.flipX ? 1.0f - us[i] : us[i];
      vertices[count++] = SDL_Vertex{SDL_FPoint{sx, height - sy}, c, SDL_FPoint{u, vs[j]}};
    }
  }
  int indices[54];
  int indexCount = 0;
  for (std::size_t j = 0; j + 1 < rows; ++j) {
    for (std::size_t i = 0; i + 1 < cols; ++i) {
      const int a = static_cast<int>(j * cols + i), b = a + 1, c = a + static_cast<int>(cols), d = c + 1;
      for (int index : {a, b, d, a, d, c}) indices[indexCount++] = index;
    }
  }
  SDL_RenderGeometry(_renderer, texture, vertices, count, indices, indexCount);
}

void SdlRenderDevice::DrawText(const TextRunDraw& draw) {
  _text->Draw(draw, draw.baselineLeft.x, static_cast<float>(_screenHeight) - draw.baselineLeft.y);
}

TextMetrics SdlRenderDevice::MeasureText(std::string_view text, float fontSize, bool bold) {
  return _text->Measure(text, fontSize, bold);
}

void SdlRenderDevice::DrawGui(const std::vector<GuiDraw>& commands) {
  if (_guiDrawer) _guiDrawer(commands);
}

void SdlRenderDevice::EndFrame() {
  if (!_savePath.empty()) SaveFrame();
  SDL_RenderPresent(_renderer);
  _text->EndFrame();
}

void SdlRenderDevice::SaveFrame() {
  SDL_RenderSetViewport(_renderer, nullptr);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr ||
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0 ||
      SDL_SaveBMP(surface, _savePath.c_str()) != 0) {
    Log::Error("could not save the frame to " + _savePath + ": " + SDL_GetError());
  }
  SDL_FreeSurface(surface);
  _savePath.clear();
}

}  // namespace engine
