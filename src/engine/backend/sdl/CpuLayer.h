#pragma once
// A frame-sized image the render device draws into on the CPU where the renderer itself
// rasterises on the CPU (Mesa's llvmpipe, SDL's software renderer): its generic per-pixel
// path costs several nanoseconds a pixel, far more than blending a few bytes here. Quads are
// axis-aligned, coloured along y, covered by an alpha image (nearest or linear) or plain, and
// blended in 8 bits as the GPU path blends them. Pixels are opaque R, G, B, A bytes in memory
// (SDL_PIXELFORMAT_ABGR8888), rows top down; no SDL call is made here.
#include <cstdint>
#include <vector>

struct SDL_Vertex;

namespace engine {

class CpuLayer {
 public:
  // An alpha image the layer samples: the shape atlas (nearest) or the glyph atlas (linear).
  struct Texels {
    const unsigned char* alpha = nullptr;
    int width = 0, height = 0;
    bool linear = false;
  };

  // Sizes the image (keeping its storage when the size stays) and fills it with one colour.
  void Start(int width, int height, unsigned r, unsigned g, unsigned b);
  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::uint32_t* Pixels() const { return _pixels.data(); }

  // Copies the alpha of a width x height block of ARGB8888 pixels (rows `pitch` bytes apart)
  // into an alpha image whose rows are `stride` bytes apart: the layer's copies of the atlases.
  static void CopyAlpha(const void* pixels, int pitch, int width, int height, unsigned char* to, int stride);

  // Draws one axis-aligned quad between opposite corners a and d: colours along y, the
  // image's coverage (none: plain colour), blended over what is there.
  void ComposeQuad(const SDL_Vertex& a, const SDL_Vertex& d, const Texels* texels);

 private:
  // Coverage of one row of a quad from a linearly filtered image.
  void LinearRow(const Texels& texels, float v, int px0, int px1);

  int _width = 0, _height = 0;
  std::vector<std::uint32_t> _pixels;    //!< kept at their size
  std::vector<int> _columns;             //!< texel column per layer column of one quad
  std::vector<unsigned char> _coverage;  //!< coverage per layer column of one row
  std::vector<unsigned> _fractions;      //!< linear filtering's weight (of 256) per layer column
};

}  // namespace engine
