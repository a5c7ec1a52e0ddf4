// Quads blended into a frame-sized image on the CPU, as an 8-bit GPU blender would.
#include "engine/backend/sdl/CpuLayer.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// a * b / 255, rounded, as an 8-bit blender computes it.
inline unsigned Mul255(unsigned a, unsigned b) {
  const unsigned x = a * b + 128u;
  return (x + (x >> 8)) >> 8;
}

// A pixel, 0xAABBGGRR: R, G, B, A in memory, the order Mesa keeps an RGBA8 texture in, so
// handing the layer over is a plain copy rather than a swizzle per pixel.
inline std::uint32_t LayerPixel(unsigned r, unsigned g, unsigned b) { return 0xFF000000u | b << 16 | g << 8 | r; }

// Blends an opaque layer pixel `colour` at alpha over a run of opaque pixels, each pixel's
// alpha scaled by its own coverage (0..255): with c = coverage * alpha / 255, every channel
// becomes (colour * c + under * (255 - c)) / 255, both rounded as an 8-bit blender rounds.
void BlendRun(std::uint32_t* pixels, const unsigned char* coverage, int count, std::uint32_t colour, unsigned alpha) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i scale = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i over = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);  // two pixels, 16-bit lanes
  const auto div255 = [half](__m128i x) {
    x = _mm_add_epi16(x, half);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  const auto blend = [&](__m128i under, __m128i cover) {
    return div255(_mm_add_epi16(_mm_mullo_epi16(over, cover), _mm_mullo_epi16(under, _mm_sub_epi16(full, cover))));
  };
  for (; i + 4 <= count; i += 4) {
    std::int32_t four = 0;
    std::memcpy(&four, coverage + i, 4);
    if (four == 0) continue;
    __m128i cover = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), scale));  // c0..c3
    cover = _mm_unpacklo_epi16(cover, cover);  // c0 c0 c1 c1 c2 c2 c3 c3
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128i low = blend(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi32(cover, cover));
    const __m128i high = blend(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi32(cover, cover));
    // Every pixel stays opaque: the alpha lanes blend 255 over 255.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) {
    const unsigned c = Mul255(coverage[i], alpha);
    if (c == 0) continue;
    const std::uint32_t under = pixels[i];
    std::uint32_t out = 0xFF000000u;
    for (const int shift : {0, 8, 16}) {
      out |= (Mul255(colour >> shift & 0xFFu, c) + Mul255(under >> shift & 0xFFu, 255u - c)) << shift;
    }
    pixels[i] = out;
  }
}

// from + (to - from) * weight / 256, rounded: interpolation in the 8-bit steps a texture
// filter works in.
inline unsigned Lerp256(unsigned from, unsigned to, unsigned weight) {
  return (from * (256u - weight) + to * weight + 128u) >> 8;
}

// First pixel whose centre lies at or after the edge: the fill rule of a rasteriser.
inline int FirstCentre(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

void CpuLayer::CopyAlpha(const void* pixels, int pitch, int width, int height, unsigned char* to, int stride) {
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(pixels) + std::ptrdiff_t{y} * pitch);
    unsigned char* copy = to + std::ptrdiff_t{y} * stride;
    for (int x = 0; x < width; ++x) copy[x] = static_cast<unsigned char>(row[x] >> 24);
  }
}

void CpuLayer::Start(int width, int height, unsigned r, unsigned g, unsigned b) {
  if (width != _width || height != _height) {
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * height, 0);
    _columns.assign(static_cast<std::size_t>(width), 0);
    _coverage.assign(static_cast<std::size_t>(width), 0);
    _fractions.assign(static_cast<std::size_t>(width), 0u);
  }
  std::fill(_pixels.begin(), _pixels.end(), LayerPixel(r, g, b));
}

void CpuLayer::ComposeQuad(const SDL_Vertex& a, const SDL_Vertex& d, const Texels* texels) {
  const float x0 = std::min(a.position.x, d.position.x), x1 = std::max(a.position.x, d.position.x);
  const float y0 = std::min(a.position.y, d.position.y), y1 = std::max(a.position.y, d.position.y);
  const int px0 = std::max(FirstCentre(x0), 0), px1 = std::min(FirstCentre(x1), _width);
  const int py0 = std::max(FirstCentre(y0), 0), py1 = std::min(FirstCentre(y1), _height);
  if (px0 >= px1 || py0 >= py1) return;
  // Texture coordinates and colours are interpolated at pixel centres, from the vertex at
  // each end of the axis: u along x, v and the colour along y.
  const float spanX = d.position.x - a.position.x, spanY = d.position.y - a.position.y;
  if (texels != nullptr) {
    for (int x = px0; x < px1; ++x) {
      const float u =
          a.tex_coord.x + (static_cast<float>(x) + 0.5f - a.position.x) / spanX * (d.tex_coord.x - a.tex_coord.x);
      const auto at = static_cast<std::size_t>(x);
      if (texels->linear) {
        // Between the centres of the two texels around u.
        const float t = u * static_cast<float>(texels->width) - 0.5f;
        const float left = std::floor(t);
        _columns[at] = static_cast<int>(left);
        _fractions[at] = static_cast<unsigned>((t - left) * 256.0f);
      } else {
        _columns[at] =
            std::clamp(static_cast<int>(std::floor(u * static_cast<float>(texels->width))), 0, texels->width - 1);
      }
    }
  }
  const bool sameColour = std::memcmp(&a.color, &d.color, sizeof(SDL_Color)) == 0;
  for (int y = py0; y < py1; ++y) {
    const float t = std::clamp((static_cast<float>(y) + 0.5f - a.position.y) / spanY, 0.0f, 1.0f);
    const auto weight = static_cast<unsigned>(t * 256.0f);
    const auto channel = [weight, sameColour](Uint8 from, Uint8 to) {
      return sameColour ? static_cast<unsigned>(from) : Lerp256(from, to, weight);
    };
    const unsigned r = channel(a.color.r, d.color.r), g = channel(a.color.g, d.color.g),
                   b = channel(a.color.b, d.color.b), alpha = channel(a.color.a, d.color.a);
    std::uint32_t* row = _pixels.data() + static_cast<std::size_t>(y) * _width;
    unsigned char* coverage = _coverage.data();
    if (texels == nullptr) {
      if (alpha == 255) {
        std::fill(row + px0, row + px1, LayerPixel(r, g, b));
        continue;
      }
      std::fill(coverage + px0, coverage + px1, static_cast<unsigned char>(255));
    } else {
      const float v =
          a.tex_coord.y + (static_cast<float>(y) + 0.5f - a.position.y) / spanY * (d.tex_coord.y - a.tex_coord.y);
      if (texels->linear) {
        LinearRow(*texels, v, px0, px1);
      } else {
        const int texelRow =
            std::clamp(static_cast<int>(std::floor(v * static_cast<float>(texels->height))), 0, texels->height - 1);
        const unsigned char* line = texels->alpha + static_cast<std::size_t>(texelRow) * texels->width;
        const int* columns = _columns.data();
        for (int x = px0; x < px1; ++x) coverage[x] = line[columns[x]];
      }
    }
    BlendRun(row + px0, coverage + px0, px1 - px0, LayerPixel(r, g, b), alpha);
  }
}

void CpuLayer::LinearRow(const Texels& texels, float v, int px0, int px1) {
  const float t = v * static_cast<float>(texels.height) - 0.5f;
  const float top = std::floor(t);
  const auto down = static_cast<unsigned>((t - top) * 256.0f);
  // Clamped to the edge, as the texture is sampled.
  const auto line = [&texels](float y) {
    const int at = std::clamp(static_cast<int>(y), 0, texels.height - 1);
    return texels.alpha + static_cast<std::size_t>(at) * texels.width;
  };
  const unsigned char* upper = line(top);
  const unsigned char* lower = line(top + 1.0f);
  const int last = texels.width - 1;
  for (int x = px0; x < px1; ++x) {
    const auto at = static_cast<std::size_t>(x);
    const int left = std::clamp(_columns[at], 0, last), right = std::clamp(_columns[at] + 1, 0, last);
    const unsigned across = _fractions[at];
    // Kept in 1/256 steps between the two passes, rounded once at the end.
    const unsigned above = upper[left] * (256u - across) + upper[right] * across;
    const unsigned below = lower[left] * (256u - across) + lower[right] * across;
    _coverage[at] = static_cast<unsigned char>((above * (256u - down) + below * down + 32768u) >> 16);
  }
}

}  // namespace engine
