// SDL_Renderer shapes from cached radial textures and vertex-coloured geometry.
#include "engine/backend/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlColor.h"
#include "engine/backend/sdl/SdlTextRenderer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kCellSize = 256;
constexpr int kCellBorder = 4;  // copies of the edge texels around each cell
constexpr int kCellPitch = kCellSize + 2 * kCellBorder;
constexpr int kAtlasColumns = 8;
constexpr int kAtlasRows = 9;  // white, disc, glow and every ring thickness fit
constexpr int kRingSteps = 64;
// Round shapes drawn this small (balls and their halos) take cells of their own size from a
// strip below the grid: sampling them walks far less memory than a 256-texel cell would.
constexpr int kSmallCellSize = 32;
constexpr int kSmallCellPitch = kSmallCellSize + 2 * kCellBorder;
constexpr int kAtlasWidth = kAtlasColumns * kCellPitch;
constexpr int kAtlasHeight = kAtlasRows * kCellPitch + kSmallCellPitch;
constexpr int kSmallCells = kAtlasWidth / kSmallCellPitch;
float DiscCoverage(float d, float r) { return r - d; }

// The CPU layer's byte order (see CpuLayer.h).
constexpr Uint32 kLayerFormat = SDL_PIXELFORMAT_ABGR8888;

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : _renderer(renderer), _text(std::make_unique<SdlTextRenderer>(renderer)) {}

SdlRenderDevice::~SdlRenderDevice() {
  if (_atlas) SDL_DestroyTexture(_atlas);
  if (_layerTexture) SDL_DestroyTexture(_layerTexture);
}

void SdlRenderDevice::SetComposeOnCpu(bool on) {
  _composeOnCpu = on;
  _text->KeepAtlasAlpha(on);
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

// A white cell whose alpha is coverage(distance from centre in texels, radius in texels); the
// border repeats the nearest edge texel, as clamping to the edge of a texture of its own would.
template <class Coverage>
std::optional<SdlRenderDevice::Cell> SdlRenderDevice::MakeCell(Coverage coverage, bool solid, bool small) {
  if (_atlasFailed || (small ? _smallCellsMade >= kSmallCells : _cellsMade >= kAtlasColumns * kAtlasRows)) {
    return std::nullopt;
  }
  if (!_atlas) {
    _atlas =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasWidth, kAtlasHeight);
    if (!_atlas) {
      _atlasFailed = true;
      return std::nullopt;
    }
    SDL_SetTextureBlendMode(_atlas, SDL_BLENDMODE_BLEND);
    // Shapes are drawn far smaller than their cells, where bilinear filtering without mipmaps
    // reads next to the texel nearest sampling does, at a good part of a software
    // rasteriser's time: nearest looks the same and costs less.
    SDL_SetTextureScaleMode(_atlas, SDL_ScaleModeNearest);
    _atlasAlpha.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
  }
  const int size = small ? kSmallCellSize : kCellSize, pitch = size + 2 * kCellBorder;
  std::vector<Uint32> pixels(static_cast<std::size_t>(pitch) * pitch);
  const float radius = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < pitch; ++y) {
    for (int x = 0; x < pitch; ++x) {
      const int cx = std::clamp(x - kCellBorder, 0, size - 1), cy = std::clamp(y - kCellBorder, 0, size - 1);
      const float dx = static_cast<float>(cx) + 0.5f - radius;
      const float dy = static_cast<float>(cy) + 0.5f - radius;
      const float a = solid ? 1.0f : std::clamp(coverage(std::sqrt(dx * dx + dy * dy), radius), 0.0f, 1.0f);
      pixels[static_cast<std::size_t>(y) * pitch + x] = (static_cast<Uint32>(ColorChannelByte(a)) << 24) | 0x00FFFFFFu;
    }
  }
  SDL_Rect at{0, 0, pitch, pitch};
  if (small) {
    at.x = _smallCellsMade++ * kSmallCellPitch;
    at.y = kAtlasRows * kCellPitch;
  } else {
    at.x = _cellsMade % kAtlasColumns * kCellPitch;
    at.y = _cellsMade / kAtlasColumns * kCellPitch;
    ++_cellsMade;
  }
  SDL_UpdateTexture(_atlas, &at, pixels.data(), pitch * 4);
  CpuLayer::CopyAlpha(pixels.data(), pitch * 4, pitch, pitch,
                      _atlasAlpha.data() + static_cast<std::size_t>(at.y) * kAtlasWidth + at.x, kAtlasWidth);
  Cell cell;
  cell.u0 = static_cast<float>(at.x + kCellBorder) / static_cast<float>(kAtlasWidth);
  cell.u1 = static_cast<float>(at.x + kCellBorder + size) / static_cast<float>(kAtlasWidth);
  cell.v0 = static_cast<float>(at.y + kCellBorder) / static_cast<float>(kAtlasHeight);
  cell.v1 = static_cast<float>(at.y + kCellBorder + size) / static_cast<float>(kAtlasHeight);
  return cell;
}

const SdlRenderDevice::Cell* SdlRenderDevice::WhiteCell() {
  if (!_white) _white = MakeCell(DiscCoverage, true, false);
  return _white ? &*_white : nullptr;
}

const SdlRenderDevice::Cell* SdlRenderDevice::DiscCell(bool small) {
  std::optional<Cell>& disc = _disc[small ? 1 : 0];
  if (!disc) disc = MakeCell(DiscCoverage, false, small);
  return disc ? &*disc : nullptr;
}

const SdlRenderDevice::Cell* SdlRenderDevice::GlowCell(bool small) {
  std::optional<Cell>& glow = _glow[small ? 1 : 0];
  if (!glow) {
    glow = MakeCell(
        [](float d, float r) {
          const float t = std::clamp(1.0f - d / r, 0.0f, 1.0f);
          return t * t * (3.0f - 2.0f * t);  // smoothstep: no visible rim
        },
        false, small);
  }
  return glow ? &*glow : nullptr;
}

const SdlRenderDevice::Cell* SdlRenderDevice::RingCell(int step, bool small) {
  step = std::clamp(step, 1, kRingSteps);
  std::map<int, Cell>& rings = _rings[small ? 1 : 0];
  if (auto it = rings.find(step); it != rings.end()) return &it->second;
  const float fraction = static_cast<float>(step) / static_cast<float>(kRingSteps);
  const std::optional<Cell> made = MakeCell(
      [fraction](float d, float r) {
        const float inner = r * (1.0f - fraction);
        return std::min(DiscCoverage(d, r), d - inner);
      },
      false, small);
  if (!made) return nullptr;
  return &rings.emplace(step, *made).first->second;
}

void SdlRenderDevice::BeginFrame(Color clearColor) {
  _vertices.clear();
  _indices.clear();
  _flushedThisFrame = false;
  _clearColor = clearColor;
  // The clear waits for the first shape: when the layer takes it, the layer's copy covers
  // the viewport and only the bars need clearing.
  _layer = _composeOnCpu ? Layer::Waiting : Layer::Off;
  if (_layer == Layer::Off) Clear(true);
}

void SdlRenderDevice::Clear(bool viewToo) {
  SDL_RenderSetViewport(_renderer, nullptr);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(_renderer, &outW, &outH);
  const bool bars = _viewX != 0 || _viewY != 0 || _viewW != outW || _viewH != outH;
  // Without bars around the viewport one clear does for both.
  const Color first = bars ? _barColor : _clearColor;
  if (bars || viewToo) {
    SDL_SetRenderDrawColor(_renderer, ColorChannelByte(first.r), ColorChannelByte(first.g), ColorChannelByte(first.b),
                           255);
    SDL_RenderClear(_renderer);
  }
  const SDL_Rect view{_viewX, _viewY, _viewW, _viewH};
  SDL_RenderSetViewport(_renderer, &view);
  if (bars && viewToo) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ColorChannelByte(_clearColor.r), ColorChannelByte(_clearColor.g),
                           ColorChannelByte(_clearColor.b), 255);
    const SDL_Rect all{0, 0, _viewW, _viewH};
    SDL_RenderFillRect(_renderer, &all);
    _flushedThisFrame = true;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool SdlRenderDevice::CoversTheScreen(const ShapeDraw& draw) const {
  if (draw.shape != SpriteShape::Rect || draw.rotationDegrees != 0.0f || draw.color.a < 1.0f) return false;
  if (draw.hasGradient && (draw.gradientTop.a < 1.0f || draw.gradientBottom.a < 1.0f)) return false;
  const float halfW = std::abs(draw.size.x) * 0.5f, halfH = std::abs(draw.size.y) * 0.5f;
  return draw.center.x - halfW <= 0.0f && draw.center.y - halfH <= 0.0f &&
         draw.center.x + halfW >= static_cast<float>(_screenWidth) &&
         draw.center.y + halfH >= static_cast<float>(_screenHeight);
}

void SdlRenderDevice::Queue(bool textured, bool opaque, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
  if (!_indices.empty() && (textured != _batchTextured || opaque != _batchOpaque)) Flush();
  _batchTextured = textured;
  _batchOpaque = opaque;
  const int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
  for (int i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
}

void SdlRenderDevice::Flush() {
  if (_indices.empty()) return;
  // Plain colour needs no texture lookup, and an opaque one no blending: both are far cheaper
  // per pixel for a software rasteriser, and give the same pixels.
  if (_batchOpaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(_renderer, _batchTextured ? _atlas : nullptr, _vertices.data(), static_cast<int>(_vertices.size()),
                     _indices.data(), static_cast<int>(_indices.size()));
  if (_batchOpaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _vertices.clear();
  _indices.clear();
  _flushedThisFrame = true;
}

void SdlRenderDevice::DrawShape(const ShapeDraw& draw) {
  const float w = std::abs(draw.size.x);
  const float h = std::abs(draw.size.y);
  if (w <= 0 || h <= 0 || draw.color.a <= 0) return;

  const Cell* cell = nullptr;
  // Grid of the quad in local pixels (y up) with texture coordinates along each axis: two
  // lines per axis for a plain quad, four for a nine-sliced rounded box. Fixed arrays keep
  // the per-shape path free of allocations.
  float xs[4] = {-w * 0.5f, w * 0.5f}, us[4] = {0.0f, 1.0f};
  float ys[4] = {-h * 0.5f, h * 0.5f}, vs[4] = {1.0f, 0.0f};
  std::size_t cols = 2, rows = 2;
  const bool small = std::max(w, h) <= static_cast<float>(kSmallCellSize);
  switch (draw.shape) {
    case SpriteShape::Rect:
      cell = WhiteCell();
      us[0] = us[1] = vs[0] = vs[1] = 0.5f;
      break;
    case SpriteShape::Circle:
      cell = DiscCell(small);
      break;
    case SpriteShape::Glow:
      cell = GlowCell(small);
      break;
    case SpriteShape::Ring: {
      const float radius = std::min(w, h) * 0.5f;
      cell = RingCell(static_cast<int>(std::lround(draw.thickness / radius * kRingSteps)), small);
      break;
    }
    case SpriteShape::RoundedBox: {
      cell = DiscCell(false);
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
  if (!cell) return;
  // Only an unrotated shape keeps its grid on the pixel axes, as the layer draws it.
  const bool composed =
      draw.rotationDegrees == 0.0f && (_layer == Layer::Drawing || (_layer == Layer::Waiting && StartLayer()));
  if (!composed && _layer != Layer::Off) EndLayer();
  if (!_flushedThisFrame && CoversTheScreen(draw)) {
    // Everything queued so far lies under it.
    _vertices.clear();
    _indices.clear();
  }

  const float radians = draw.rotationDegrees * 3.14159265f / 180.0f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  const float height = static_cast<float>(_screenHeight);
  const auto vertexAt = [&](float lx, float ly, float u, float v) {
    float t = (ly + h * 0.5f) / h;  // 0 bottom, 1 top
    if (draw.flipY) t = 1.0f - t;
    const Color tint = draw.hasGradient ? Lerp(draw.gradientBottom, draw.gradientTop, t) : Color::White();
    const SDL_Color c{ColorChannelByte(draw.color.r * tint.r), ColorChannelByte(draw.color.g * tint.g),
                      ColorChannelByte(draw.color.b * tint.b), ColorChannelByte(draw.color.a * tint.a)};
    const float sx = draw.center.x + lx * cs - ly * sn;
    const float sy = draw.center.y + lx * sn + ly * cs;
    if (draw.flipX) u = 1.0f - u;
    return SDL_Vertex{SDL_FPoint{sx, height - sy}, c, SDL_FPoint{cell->U(u), cell->V(v)}};
  };
  SDL_Vertex vertices[16];
  int indices[54];
  int count = 0;
  int indexCount = 0;
  for (std::size_t j = 0; j < rows; ++j) {
    for (std::size_t i = 0; i < cols; ++i) vertices[count++] = vertexAt(xs[i], ys[j], us[i], vs[j]);
  }
  // A rectangle, and the middle of a nine-sliced box, take the texture's solid white: they
  // are drawn as plain colour.
  const bool plain = draw.shape == SpriteShape::Rect;
  if (composed) {
    const CpuLayer::Texels atlas{_atlasAlpha.data(), kAtlasWidth, kAtlasHeight, false};
    for (std::size_t j = 0; j + 1 < rows; ++j) {
      for (std::size_t i = 0; i + 1 < cols; ++i) {
        const bool solid = plain || (i == 1 && j == 1);
        _cpuLayer.ComposeQuad(vertices[j * cols + i], vertices[(j + 1) * cols + i + 1], solid ? nullptr : &atlas);
      }
    }
    return;
  }
  int middle[6];
  int middleCount = 0;
  for (std::size_t j = 0; j + 1 < rows; ++j) {
    for (std::size_t i = 0; i + 1 < cols; ++i) {
      const int a = static_cast<int>(j * cols + i), b = a + 1, c = a + static_cast<int>(cols), d = c + 1;
      const bool solid = plain || (i == 1 && j == 1);
      for (int index : {a, b, d, a, d, c}) (solid ? middle[middleCount++] : indices[indexCount++]) = index;
    }
  }
  const bool opaque =
      draw.color.a >= 1.0f && (!draw.hasGradient || (draw.gradientTop.a >= 1.0f && draw.gradientBottom.a >= 1.0f));
  if (middleCount > 0) Queue(false, opaque, vertices, count, middle, middleCount);
  if (indexCount == 0) return;
  Queue(true, false, vertices, count, indices, indexCount);
}

void SdlRenderDevice::DrawText(const TextRunDraw& draw) {
  const float baseline = static_cast<float>(_screenHeight) - draw.baselineLeft.y;
  if (_layer == Layer::Off) {
    Flush();
    _text->Draw(draw, draw.baselineLeft.x, baseline);
    return;
  }
  if (!_text->Layout(draw, draw.baselineLeft.x, baseline)) return;
  const unsigned char* glyphs = _text->AtlasAlpha();
  if (glyphs != nullptr && (_layer == Layer::Drawing || StartLayer())) {
    const CpuLayer::Texels atlas{glyphs, SdlTextRenderer::AtlasSize(), SdlTextRenderer::AtlasSize(), true};
    const std::vector<SDL_Vertex>& quads = _text->Quads();
    for (std::size_t i = 0; i + 3 < quads.size(); i += 4) _cpuLayer.ComposeQuad(quads[i], quads[i + 2], &atlas);
    return;
  }
  EndLayer();
  Flush();
  _text->Submit();
}

TextMetrics SdlRenderDevice::MeasureText(std::string_view text, float fontSize, bool bold) {
  return _text->Measure(text, fontSize, bold);
}

void SdlRenderDevice::DrawGui(const std::vector<GuiDraw>& commands) {
  EndLayer();
  Flush();
  if (_guiDrawer) _guiDrawer(commands);
}

void SdlRenderDevice::EndFrame() {
  EndLayer();
  Flush();
  if (!_savePath.empty()) SaveFrame();
  SDL_RenderPresent(_renderer);
}

bool SdlRenderDevice::StartLayer() {
  if (_screenWidth <= 0 || _screenHeight <= 0) return false;
  if (!_layerTexture || _cpuLayer.Width() != _screenWidth || _cpuLayer.Height() != _screenHeight) {
    if (_layerTexture) SDL_DestroyTexture(_layerTexture);
    _layerTexture =
        SDL_CreateTexture(_renderer, kLayerFormat, SDL_TEXTUREACCESS_STREAMING, _screenWidth, _screenHeight);
    if (!_layerTexture) {
      Log::Error(std::string("no layer texture, shapes go to the renderer one by one: ") + SDL_GetError());
      _composeOnCpu = false;
      return false;
    }
    SDL_SetTextureBlendMode(_layerTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_layerTexture, SDL_ScaleModeNearest);
  }
  // What the screen holds so far: the clear colour (nothing has reached SDL since).
  _cpuLayer.Start(_screenWidth, _screenHeight, ColorChannelByte(_clearColor.r), ColorChannelByte(_clearColor.g),
                  ColorChannelByte(_clearColor.b));
  _vertices.clear();
  _indices.clear();
  _layer = Layer::Drawing;
  return true;
}

void SdlRenderDevice::EndLayer() {
  if (_layer == Layer::Off) return;
  const bool drawn = _layer == Layer::Drawing;
  _layer = Layer::Off;
  Clear(!drawn);
  if (!drawn) return;
  SDL_UpdateTexture(_layerTexture, nullptr, _cpuLayer.Pixels(), _cpuLayer.Width() * 4);
  const SDL_Rect all{0, 0, _cpuLayer.Width(), _cpuLayer.Height()};
  SDL_RenderCopy(_renderer, _layerTexture, nullptr, &all);
  _flushedThisFrame = true;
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
