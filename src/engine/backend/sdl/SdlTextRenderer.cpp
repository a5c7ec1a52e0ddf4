// SDL_ttf text: per-glyph font fallback, outline composition, texture and metric caches.
#include "engine/backend/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/backend/sdl/SdlColor.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFallbackPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr std::size_t kCacheSoftLimit = 384;
constexpr std::uint64_t kStaleFrames = 90;

int PixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

int OutlinePixels(const TextRunDraw& run) {
  return run.outlineWidth > 0 && run.outlineColor.a > 0 ? std::max(1, static_cast<int>(std::lround(run.outlineWidth)))
                                                        : 0;
}

std::uint64_t PackRgba(Color c) {
  return (std::uint64_t{ColorChannelByte(c.r)} << 24) | (std::uint64_t{ColorChannelByte(c.g)} << 16) |
         (std::uint64_t{ColorChannelByte(c.b)} << 8) | std::uint64_t{ColorChannelByte(c.a)};
}

}  // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
  // TTF_Init is reference counted; every successful init is paired with one TTF_Quit.
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf init failed: ") + TTF_GetError());
    return;
  }
  _ttfInitialised = true;
  _haveFonts = Font(Face::Regular, 16, 0) != nullptr;
}

SdlTextRenderer::~SdlTextRenderer() {
  for (auto& [key, entry] : _cache) SDL_DestroyTexture(entry.texture);
  for (auto& [key, font] : _fonts)
    if (font) TTF_CloseFont(font);
  if (_ttfInitialised) TTF_Quit();
}

TTF_Font* SdlTextRenderer::Font(Face face, int pixelSize, int outline) {
  const auto key = std::make_tuple(static_cast<int>(face), pixelSize, outline);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  const char* path = face == Face::Bold ? kBoldPath : face == Face::Fallback ? kFallbackPath : kRegularPath;
  TTF_Font* font = TTF_OpenFont(path, pixelSize);
  if (!font && face == Face::Bold) font = TTF_OpenFont(kRegularPath, pixelSize);
  if (!font) {
    Log::Warning(std::string("font not available: ") + path);
  } else {
    if (face == Face::Bold && path == kRegularPath) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  // A missing face is remembered as null so we do not retry the disk every frame.
  _fonts[key] = font;
  return font;
}

std::size_t SdlTextRenderer::KeyHash::operator()(const KeyView& key) const {
  std::size_t h = std::hash<std::string_view>{}(key.text);
  // Boost-style mixing of the two style numbers into the text's hash.
  for (const std::uint64_t part : {key.style, key.colors})
    h ^= std::hash<std::uint64_t>{}(part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

SdlTextRenderer::Piece SdlTextRenderer::NextPiece(std::string_view text, std::size_t& start, Face primaryFace,
                                                  TTF_Font* primary, TTF_Font* fallback) {
  const std::size_t begin = start;
  Face pieceFace = primaryFace;
  for (std::size_t i = start; i < text.size();) {
    const std::size_t glyphStart = i;
    const std::uint32_t cp = NextCodePoint(text, i);
    Face face = primaryFace;
    if (primary && fallback && cp > 0x7F && !TTF_GlyphIsProvided32(primary, cp) && TTF_GlyphIsProvided32(fallback, cp))
      face = Face::Fallback;
    if (glyphStart == begin) {
      pieceFace = face;
    } else if (face != pieceFace) {
      break;
    }
    start = i;
  }
  return {text.substr(begin, start - begin), pieceFace};
}

TextMetrics SdlTextRenderer::Measure(std::string_view text, float fontSize, bool bold) {
  const int px = PixelSize(fontSize);
  const KeyView key{text, static_cast<std::uint64_t>(px) << 1 | (bold ? 1u : 0u), 0};
  if (auto it = _metrics.find(key); it != _metrics.end()) {
    it->second.lastUsed = _frame;
    return it->second.metrics;
  }
  const Face primaryFace = bold ? Face::Bold : Face::Regular;
  TTF_Font* primary = Font(primaryFace, px, 0);
  if (!primary) return {0, fontSize * 0.8f, fontSize * 0.2f};
  TTF_Font* fallback = Font(Face::Fallback, px, 0);
  TextMetrics m{0, static_cast<float>(TTF_FontAscent(primary)), static_cast<float>(-TTF_FontDescent(primary))};
  for (std::size_t at = 0; at < text.size();) {
    const Piece piece = NextPiece(text, at, primaryFace, primary, fallback);
    int w = 0, h = 0;
    TTF_Font* font = Font(piece.face, px, 0);
    // SDL_ttf wants a terminated string; this is the uncached path.
    if (font && TTF_SizeUTF8(font, std::string(piece.text).c_str(), &w, &h) == 0) m.width += static_cast<float>(w);
  }
  _metrics.emplace(Key{std::string(text), key.style, key.colors}, CachedMetrics{m, _frame});
  return m;
}

SdlTextRenderer::CachedText* SdlTextRenderer::Rendered(std::string_view textView, Face face, int pixelSize,
                                                       const TextRunDraw& run) {
  const int outline = OutlinePixels(run);
  // Alpha of the fill is applied as a modulation, so fades reuse the same texture.
  const KeyView key{textView,
                    static_cast<std::uint64_t>(face) | static_cast<std::uint64_t>(pixelSize) << 8 |
                        static_cast<std::uint64_t>(outline) << 40,
                    (PackRgba(run.color) >> 8) << 32 | PackRgba(run.outlineColor)};
  if (auto it = _cache.find(key); it != _cache.end()) {
    it->second.lastUsed = _frame;
    return &it->second;
  }
  const std::string text(textView);  // SDL_ttf wants a terminated string
  TTF_Font* font = Font(face, pixelSize, 0);
  if (!font) return nullptr;
  const SDL_Color fill{ColorChannelByte(run.color.r), ColorChannelByte(run.color.g), ColorChannelByte(run.color.b),
                       255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), fill);
  if (!surface) return nullptr;
  if (outline > 0) {
    TTF_Font* outlineFont = Font(face, pixelSize, outline);
    const SDL_Color edge{ColorChannelByte(run.outlineColor.r), ColorChannelByte(run.outlineColor.g),
                         ColorChannelByte(run.outlineColor.b), ColorChannelByte(run.outlineColor.a)};
    SDL_Surface* back = outlineFont ? TTF_RenderUTF8_Blended(outlineFont, text.c_str(), edge) : nullptr;
    if (back) {
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_Rect dst{outline, outline, surface->w, surface->h};
      SDL_BlitSurface(surface, nullptr, back, &dst);
      SDL_FreeSurface(surface);
      surface = back;
    }
  }
  CachedText entry;
  entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastUsed = _frame;
  int advance = 0, unusedHeight = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &advance, &unusedHeight) == 0) entry.advance = advance;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return &_cache.emplace(Key{text, key.style, key.colors}, entry).first->second;
}

void SdlTextRenderer::Draw(const TextRunDraw& run, float x, float baselineY) {
  if (run.text.empty() || run.color.a <= 0) return;
  const int px = PixelSize(run.fontSize);
  const int outline = OutlinePixels(run);
  const Face primaryFace = run.bold ? Face::Bold : Face::Regular;
  TTF_Font* primary = Font(primaryFace, px, 0);
  TTF_Font* fallback = Font(Face::Fallback, px, 0);
  float penX = x;
  for (std::size_t at = 0; at < run.text.size();) {
    const Piece piece = NextPiece(run.text, at, primaryFace, primary, fallback);
    TTF_Font* font = Font(piece.face, px, 0);
    CachedText* cached = Rendered(piece.text, piece.face, px, run);
    if (!font || !cached) continue;
    SDL_SetTextureAlphaMod(cached->texture, ColorChannelByte(run.color.a));
    const float top = baselineY - static_cast<float>(TTF_FontAscent(font)) - static_cast<float>(outline);
    const SDL_FRect dst{penX - static_cast<float>(outline), top, static_cast<float>(cached->width),
                        static_cast<float>(cached->height)};
    SDL_RenderCopyF(_renderer, cached->texture, nullptr, &dst);
    penX += static_cast<float>(cached->advance);
  }
}

void SdlTextRenderer::EndFrame() {
  ++_frame;
  if (_metrics.size() > kCacheSoftLimit * 4) {
    std::erase_if(_metrics, [this](const auto& entry) { return _frame - entry.second.lastUsed > kStaleFrames; });
  }
  if (_cache.size() <= kCacheSoftLimit) return;
  for (auto it = _cache.begin(); it != _cache.end();) {
    if (_frame - it->second.lastUsed > kStaleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = _cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
