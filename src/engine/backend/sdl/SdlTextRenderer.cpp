// SDL_ttf text: per-glyph font fallback, outlines, one glyph atlas drawn as coloured quads.
#include "engine/backend/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend/sdl/CpuLayer.h"
#include "engine/backend/sdl/SdlColor.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Turns text runs into coloured quads over a single atlas texture of white glyph images. Layout
// finds the top of the line from the font's ascent, then has QueueLayer walk the run once for the
// outline, if there is one, and once for the fill; Submit hands the result to SDL. Fonts, metrics
// and glyph images are made on first request and kept in tables shared by measuring and drawing.
// Restarting the atlas raises the generation, which makes earlier rectangles and quads stale, so
// quads must be used before the next Layout or KeepAtlasAlpha change.
constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFallbackPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kAtlasSize = 1024;
constexpr int kGlyphGap = 2;  // transparent texels between glyphs: filtering never reaches a neighbour
// The glyph table is sized once: finding or adding a glyph never allocates. Sizes that animate
// keep adding glyphs; once it is three quarters full it starts over, with the atlas.
constexpr std::size_t kGlyphSlots = 4096;  // a power of two
// 3072 of 4096 slots. Some slots must stay free, because an unused slot is what ends the probe in
// GlyphFor for a key that is absent.
constexpr std::size_t kMaxGlyphs = kGlyphSlots / 4 * 3;
// Has to divide kAtlasSize: 1024 / 64 gives 16 uploads from one 256 KB buffer, where a band that
// did not divide it would run past the last row.
constexpr int kClearBand = 64;  // atlas rows cleared per upload
// Fonts are kept by face, outline and size in a table sized once; larger text is drawn at the
// largest size.
constexpr int kMaxFontPixels = 512;
constexpr int kMaxOutlinePixels = 15;
// Three faces, outlines 0 to 15 and sizes 0 to 512 make 3 * 16 * 513 = 24624 slots. Size is used
// directly as an index, so slot 0 of each group stays empty. A new Face value needs the 3 raised.
constexpr std::size_t kFontSlots = std::size_t{3} * (kMaxOutlinePixels + 1) * (kMaxFontPixels + 1);

// Rounds to whole pixels so nearby sizes share glyphs: 15.6 and 16.4 both give 16, and 0.2 is
// raised to 1.
int PixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

// A visible outline is at least one pixel wide, so 0.3 gives 1; zero width or a fully transparent
// colour gives 0, which skips the outline layer.
int OutlinePixels(const TextRunDraw& run) {
  return run.outlineWidth > 0 && run.outlineColor.a > 0 ? std::max(1, static_cast<int>(std::lround(run.outlineWidth)))
                                                        : 0;
}

// Packs the fields without overlap: code point in bits 0 to 20 (Unicode ends at 0x10FFFF), face in
// 21 to 23, size in 24 to 39, outline in 40 to 47. The clamps keep a large size or outline from
// spilling into its neighbour.
std::uint64_t GlyphKey(int face, int pixelSize, int outline, std::uint32_t codePoint) {
  return static_cast<std::uint64_t>(codePoint) | static_cast<std::uint64_t>(face) << 21 |
         static_cast<std::uint64_t>(std::clamp(pixelSize, 0, 0xFFFF)) << 24 |
         static_cast<std::uint64_t>(std::clamp(outline, 0, 0xFF)) << 40;
}

}  // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _fonts(kFontSlots), _glyphs(kGlyphSlots) {
  // TTF_Init is reference counted; every successful init is paired with one TTF_Quit.
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf init failed: ") + TTF_GetError());
    return;
  }
  _ttfInitialised = true;
  // Opening the regular face at one size serves as the probe for usable fonts; the opened font
  // stays in its slot for later use.
  _haveFonts = Font(Face::Regular, 16, 0) != nullptr;
}

SdlTextRenderer::~SdlTextRenderer() {
  if (_atlas) SDL_DestroyTexture(_atlas);
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (const FontSlot& slot : _fonts)
    if (slot.font) TTF_CloseFont(slot.font);
  if (_ttfInitialised) TTF_Quit();
}

// Opens a font on first request and returns null if that failed. Bold with outline 2 at size 20
// lands in slot (1 * 16 + 2) * 513 + 20 = 9254. The clamps keep the index inside the table.
TTF_Font* SdlTextRenderer::Font(Face face, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, kMaxFontPixels);
  outline = std::clamp(outline, 0, kMaxOutlinePixels);
  FontSlot& slot =
      _fonts[(static_cast<std::size_t>(face) * (kMaxOutlinePixels + 1) + static_cast<std::size_t>(outline)) *
                 (kMaxFontPixels + 1) +
             static_cast<std::size_t>(pixelSize)];
  if (slot.opened) return slot.font;
  // A missing face is remembered as null so we do not retry the disk every frame.
  slot.opened = true;
  const char* path = face == Face::Bold ? kBoldPath : face == Face::Fallback ? kFallbackPath : kRegularPath;
  slot.font = TTF_OpenFont(path, pixelSize);
  if (!slot.font && face == Face::Bold) {
    // The regular face, emboldened, stands in for a missing bold one.
    slot.font = TTF_OpenFont(kRegularPath, pixelSize);
    if (slot.font) TTF_SetFontStyle(slot.font, TTF_STYLE_BOLD);
  }
  if (!slot.font) {
    Log::Warning(std::string("font not available: ") + path);
    return nullptr;
  }
  // Set once, when the font is opened. Outline is part of the slot index so that a shared font
  // never has to switch outlines between layers.
  TTF_SetFontOutline(slot.font, outline);
  TTF_SetFontHinting(slot.font, TTF_HINTING_LIGHT);
  return slot.font;
}

// ASCII skips the lookup and stays with the primary face. When neither font has the character the
// primary face is returned too, so the caller always gets a face to draw with.
SdlTextRenderer::Face SdlTextRenderer::FaceFor(std::uint32_t codePoint, Face primaryFace, int pixelSize) {
  if (codePoint <= 0x7F) return primaryFace;
  TTF_Font* primary = Font(primaryFace, pixelSize, 0);
  if (primary == nullptr || TTF_GlyphIsProvided32(primary, codePoint)) return primaryFace;
  TTF_Font* fallback = Font(Face::Fallback, pixelSize, 0);
  return fallback != nullptr && TTF_GlyphIsProvided32(fallback, codePoint) ? Face::Fallback : primaryFace;
}

// Finds or adds a glyph by linear probing from a multiplicative hash. The returned reference
// points into the table, and a later call that finds it full resets that slot, so callers copy
// what they need beyond the next call.
SdlTextRenderer::Glyph& SdlTextRenderer::GlyphFor(Face face, int pixelSize, int outline, std::uint32_t codePoint) {
  const std::uint64_t key = GlyphKey(static_cast<int>(face), pixelSize, outline, codePoint);
  constexpr std::size_t kMask = kGlyphSlots - 1;
  std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & kMask;
  for (; _glyphs[at].used; at = (at + 1) & kMask) {
    if (_glyphs[at].key == key) return _glyphs[at].glyph;
  }
  if (_glyphsUsed >= kMaxGlyphs) {
    ForgetGlyphs();
    // The table is empty now, so this second call finds a free slot and goes no deeper.
    return GlyphFor(face, pixelSize, outline, codePoint);
  }
  ++_glyphsUsed;
  _glyphs[at] = GlyphSlot{key, true, Glyph{}};
  return _glyphs[at].glyph;
}

void SdlTextRenderer::ForgetGlyphs() {
  std::fill(_glyphs.begin(), _glyphs.end(), GlyphSlot{});
  _glyphsUsed = 0;
  StartAtlasOver();
}

const SdlTextRenderer::Glyph& SdlTextRenderer::Measured(Face face, int pixelSize, std::uint32_t codePoint) {
  Glyph& glyph = GlyphFor(face, pixelSize, 0, codePoint);
  if (!glyph.measured) {
    // Marked before the font is asked, so a glyph whose metrics fail keeps advance 0 and is not
    // queried again.
    glyph.measured = true;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_Font* font = Font(face, pixelSize, 0);
        font && TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
      glyph.advance = advance;
      glyph.minX = minX;
    }
  }
  return glyph;
}

// Creates the texture on first need. A failure is remembered, so the error is logged once and
// later glyphs are simply not drawn.
bool SdlTextRenderer::EnsureAtlas() {
  if (_atlas || _atlasFailed) return _atlas != nullptr;
  _atlas = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
  if (!_atlas) {
    Log::Error(std::string("no glyph atlas: ") + SDL_GetError());
    _atlasFailed = true;
    return false;
  }
  ClearAtlas();
  SDL_SetTextureBlendMode(_atlas, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(_atlas, SDL_ScaleModeLinear);
  return true;
}

int SdlTextRenderer::AtlasSize() { return kAtlasSize; }

void SdlTextRenderer::KeepAtlasAlpha(bool keep) {
  if (keep == !_atlasAlpha.empty()) return;
  if (keep) {
    _atlasAlpha.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  } else {
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<unsigned char>().swap(_atlasAlpha);
  }
  ForgetGlyphs();  // glyphs placed before have no copy
}

void SdlTextRenderer::ClearAtlas() {
  // Transparent everywhere: the gaps between glyphs are read by filtering.
  _clearBand.assign(static_cast<std::size_t>(kAtlasSize) * kClearBand, 0u);  // sized once
  for (int y = 0; y < kAtlasSize; y += kClearBand) {
    const SDL_Rect band{0, y, kAtlasSize, kClearBand};
    SDL_UpdateTexture(_atlas, &band, _clearBand.data(), kAtlasSize * 4);
  }
  // Kept in step with the texture; does nothing while no copy is kept, as the vector is then
  // empty.
  std::fill(_atlasAlpha.begin(), _atlasAlpha.end(), 0);
}

void SdlTextRenderer::StartAtlasOver() {
  // The generation marks every glyph placed so far as gone.
  ++_generation;
  _shelfX = _shelfY = _shelfHeight = 0;
  if (_atlas) ClearAtlas();
}

bool SdlTextRenderer::InAtlas(Glyph& glyph, Face face, int pixelSize, int outline, std::uint32_t codePoint) {
  if (glyph.inAtlas && glyph.generation == _generation) return glyph.width > 0;
  if (!EnsureAtlas()) return false;
  TTF_Font* font = Font(face, pixelSize, outline);
  if (!font) return false;
  // White, so a run's colours are vertex colours and every colour shares the image.
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
  // Recorded before the result is known, so a space, whose width stays 0, is not rendered again in
  // this generation.
  glyph.inAtlas = true;
  glyph.generation = _generation;
  glyph.width = glyph.height = 0;
  if (!surface) return false;  // a glyph with no ink (a space) draws nothing
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  bool placed = false;
  if (argb && argb->w + kGlyphGap <= kAtlasSize && argb->h + kGlyphGap <= kAtlasSize) {
    // Glyphs fill rows from left to right. A first glyph of 10 by 14 goes to (2, 2) and leaves
    // _shelfX at 12 and the row 16 high, so the next one starts at x = 14, two texels clear of it.
    if (_shelfX + argb->w + kGlyphGap > kAtlasSize) {
      _shelfX = 0;
      _shelfY += _shelfHeight;
      _shelfHeight = 0;
    }
    if (_shelfY + argb->h + kGlyphGap > kAtlasSize) {
      StartAtlasOver();
      // This glyph goes into the fresh atlas, so it takes the new generation; with the old one it
      // would be rendered again at the next lookup.
      glyph.generation = _generation;
    }
    glyph.x = _shelfX + kGlyphGap;
    glyph.y = _shelfY + kGlyphGap;
    glyph.width = argb->w;
    glyph.height = argb->h;
    const SDL_Rect at{glyph.x, glyph.y, glyph.width, glyph.height};
    SDL_UpdateTexture(_atlas, &at, argb->pixels, argb->pitch);
    if (!_atlasAlpha.empty()) {
      CpuLayer::CopyAlpha(argb->pixels, argb->pitch, argb->w, argb->h,
                          _atlasAlpha.data() + static_cast<std::size_t>(glyph.y) * kAtlasSize + glyph.x, kAtlasSize);
    }
    _shelfX += argb->w + kGlyphGap;
    _shelfHeight = std::max(_shelfHeight, argb->h + kGlyphGap);
    ++_renderedGlyphs;
    placed = true;
  }
  if (argb && argb != surface) SDL_FreeSurface(argb);
  SDL_FreeSurface(surface);
  return placed;
}

TextMetrics SdlTextRenderer::Measure(std::string_view text, float fontSize, bool bold) {
  const int px = PixelSize(fontSize);
  const Face primaryFace = bold ? Face::Bold : Face::Regular;
  TTF_Font* primary = Font(primaryFace, px, 0);
  // Without a font, layout still gets a plausible line height: size 20 reports ascent 16 and
  // descent 4, with no width.
  if (!primary) return {0, fontSize * 0.8f, fontSize * 0.2f};
  TextMetrics m{0, static_cast<float>(TTF_FontAscent(primary)), static_cast<float>(-TTF_FontDescent(primary))};
  std::uint32_t previous = 0;
  Face previousFace = primaryFace;
  for (std::size_t at = 0; at < text.size();) {
    const std::uint32_t cp = NextCodePoint(text, at);
    const Face face = FaceFor(cp, primaryFace, px);
    // Kerning pairs exist only within one font, so none is applied where the face changes or
    // before the first character.
    if (previous != 0 && face == previousFace) {
      m.width += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Font(face, px, 0), previous, cp));
    }
    m.width += static_cast<float>(Measured(face, px, cp).advance);
    previous = cp;
    previousFace = face;
  }
  return m;
}

bool SdlTextRenderer::QueueLayer(const TextRunDraw& run, float x, float top, int pixelSize, int outline,
                                 bool outlineLayer) {
  const std::uint32_t generation = _generation;
  const Face primaryFace = run.bold ? Face::Bold : Face::Regular;
  // The outline fades with the text: outline alpha 0.5 on a run at 0.5 is drawn at 0.25.
  const Color c = outlineLayer ? run.outlineColor.WithAlpha(run.outlineColor.a * run.color.a) : run.color;
  const SDL_Color color{ColorChannelByte(c.r), ColorChannelByte(c.g), ColorChannelByte(c.b), ColorChannelByte(c.a)};
  const int layerOutline = outlineLayer ? outline : 0;
  // The fill sits inside its outline, as when the two are composed into one image.
  const float shift = outlineLayer ? 0.0f : static_cast<float>(outline);
  float pen = x;
  std::uint32_t previous = 0;
  Face previousFace = primaryFace;
  for (std::size_t at = 0; at < run.text.size();) {
    const std::uint32_t cp = NextCodePoint(run.text, at);
    const Face face = FaceFor(cp, primaryFace, pixelSize);
    // Metrics come from the font without outline in both layers, so the pen moves alike and the
    // fill stays centred on its outline.
    TTF_Font* font = Font(face, pixelSize, 0);
    if (!font) continue;
    if (previous != 0 && face == previousFace) {
      pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, cp));
    }
    // A copy, because GlyphFor below may empty the table this came from.
    const Glyph metrics = Measured(face, pixelSize, cp);
    Glyph& image = GlyphFor(face, pixelSize, layerOutline, cp);
    if (InAtlas(image, face, pixelSize, layerOutline, cp)) {
      if (_generation != generation) return false;
      // An outline of 2 with the pen at 100 puts the outline image at 98 and the fill at 100. Ink
      // reaching left of the pen (negative minX) moves the quad further left.
      const float left = pen - static_cast<float>(outline) + shift + static_cast<float>(std::min(0, metrics.minX));
      // Lines up baselines across faces: a fallback ascent of 24 beside a primary ascent of 20
      // raises the glyph by 4.
      const float glyphTop = top - static_cast<float>(outline) + shift -
                             static_cast<float>(TTF_FontAscent(font) - TTF_FontAscent(Font(primaryFace, pixelSize, 0)));
      const float u0 = static_cast<float>(image.x) / kAtlasSize, v0 = static_cast<float>(image.y) / kAtlasSize;
      const float u1 = static_cast<float>(image.x + image.width) / kAtlasSize;
      const float v1 = static_cast<float>(image.y + image.height) / kAtlasSize;
      const float right = left + static_cast<float>(image.width), bottom = glyphTop + static_cast<float>(image.height);
      const int base = static_cast<int>(_vertices.size());
      _vertices.push_back(SDL_Vertex{SDL_FPoint{left, glyphTop}, color, SDL_FPoint{u0, v0}});
      _vertices.push_back(SDL_Vertex{SDL_FPoint{right, glyphTop}, color, SDL_FPoint{u1, v0}});
      _vertices.push_back(SDL_Vertex{SDL_FPoint{right, bottom}, color, SDL_FPoint{u1, v1}});
      _vertices.push_back(SDL_Vertex{SDL_FPoint{left, bottom}, color, SDL_FPoint{u0, v1}});
      for (int index : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + index);
    } else if (_generation != generation) {
      // GlyphFor can restart the atlas even when this glyph has no ink, so the check is needed
      // here too.
      return false;
    }
    pen += static_cast<float>(metrics.advance);
    previous = cp;
    previousFace = face;
  }
  return true;
}

void SdlTextRenderer::Draw(const TextRunDraw& run, float x, float baselineY) {
  if (Layout(run, x, baselineY)) Submit();
}

void SdlTextRenderer::Submit() {
  if (_indices.empty() || !_atlas) return;
  SDL_RenderGeometry(_renderer, _atlas, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(_indices.size()));
}

bool SdlTextRenderer::Layout(const TextRunDraw& run, float x, float baselineY) {
  _vertices.clear();
  _indices.clear();
  if (run.text.empty() || run.color.a <= 0) return false;
  const int px = PixelSize(run.fontSize);
  const int outline = OutlinePixels(run);
  TTF_Font* primary = Font(run.bold ? Face::Bold : Face::Regular, px, 0);
  if (!primary) return false;
  const float top = baselineY - static_cast<float>(TTF_FontAscent(primary));
  // A run whose glyphs overflowed the atlas is laid out again on the fresh atlas; a run too big
  // for even an empty atlas draws what fits.
  for (int attempt = 0; attempt < 2; ++attempt) {
    _vertices.clear();
    _indices.clear();
    const bool laidOut =
        (outline == 0 || QueueLayer(run, x, top, px, outline, true)) && QueueLayer(run, x, top, px, outline, false);
    if (laidOut) break;
  }
  return !_indices.empty() && _atlas != nullptr;
}

}  // namespace engine
