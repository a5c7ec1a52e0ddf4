#pragma once
// Text for the SDL backend: SDL_ttf with DejaVu Sans (regular and bold) and a Japanese-capable
// fallback font chosen per glyph, outlines through TTF_SetFontOutline. Each glyph (face, size,
// outline) is rendered once, in white, into one atlas texture; a run is then drawn as one
// geometry call of coloured quads, its outline behind its fill, so text that changes every
// frame (scores, hit points) renders nothing new once its glyphs are known. When the atlas
// fills up it starts over, and the glyphs still in use are rendered again.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/IRenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRenderer {
 public:
  explicit SdlTextRenderer(SDL_Renderer* renderer);
  ~SdlTextRenderer();
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  // False when not even the Latin font could be opened (text is then skipped).
  bool HasFonts() const { return _haveFonts; }

  TextMetrics Measure(std::string_view text, float fontSize, bool bold);
  // Draws a run with its baseline-left at (x, baselineY) in viewport pixels, y down.
  void Draw(const TextRunDraw& run, float x, float baselineY);
  // Lays a run out as Draw does without drawing it: Quads() then holds four corners per glyph
  // image (top left, top right, bottom right, bottom left), outlines first. False when there
  // is nothing to draw.
  bool Layout(const TextRunDraw& run, float x, float baselineY);
  const std::vector<SDL_Vertex>& Quads() const { return _vertices; }
  // Hands the quads of the last Layout to the renderer.
  void Submit();
  // Keeps a copy of the atlas's alpha (AtlasAlpha(), AtlasSize() texels square, filtered
  // linearly) for drawing the quads elsewhere; turning it on renders the glyphs again.
  void KeepAtlasAlpha(bool keep);
  const unsigned char* AtlasAlpha() const { return _atlas && !_atlasAlpha.empty() ? _atlasAlpha.data() : nullptr; }
  static int AtlasSize();
  // Glyph images rendered into the atlas so far (each once, unless the atlas started over).
  std::size_t RenderedGlyphs() const { return _renderedGlyphs; }

 private:
  enum class Face { Regular, Bold, Fallback };
  struct Glyph {
    bool measured = false;
    int advance = 0;  //!< pen movement
    int minX = 0;     //!< left edge of the ink from the pen
    bool inAtlas = false;
    std::uint32_t generation = 0;             //!< atlas generation the rectangle belongs to
    int x = 0, y = 0, width = 0, height = 0;  //!< in the atlas
  };
  struct GlyphSlot {
    std::uint64_t key = 0;  //!< face, size, outline and code point
    bool used = false;
    Glyph glyph;
  };

  TTF_Font* Font(Face face, int pixelSize, int outline);
  Face FaceFor(std::uint32_t codePoint, Face primaryFace, int pixelSize);
  Glyph& GlyphFor(Face face, int pixelSize, int outline, std::uint32_t codePoint);
  // Empties the glyph table (and the atlas, whose places it holds).
  void ForgetGlyphs();
  const Glyph& Measured(Face face, int pixelSize, std::uint32_t codePoint);
  // The glyph's image in the atlas, rendered on first use; false when it has no ink or no room.
  bool InAtlas(Glyph& glyph, Face face, int pixelSize, int outline, std::uint32_t codePoint);
  bool EnsureAtlas();
  void ClearAtlas();
  void StartAtlasOver();
  // Queues the run's quads for one layer (outline or fill); false when the atlas started over
  // meanwhile, so the quads already queued point at stale places.
  bool QueueLayer(const TextRunDraw& run, float x, float top, int pixelSize, int outline, bool outlineLayer);

  SDL_Renderer* _renderer;
  bool _ttfInitialised = false;
  bool _haveFonts = false;
  struct FontSlot {
    TTF_Font* font = nullptr;
    bool opened = false;  //!< tried already (font stays null when the file is missing)
  };
  std::vector<FontSlot> _fonts;    //!< by face, outline and size
  std::vector<GlyphSlot> _glyphs;  //!< open addressing, kGlyphSlots long
  std::size_t _glyphsUsed = 0;
  SDL_Texture* _atlas = nullptr;
  bool _atlasFailed = false;
  std::uint32_t _generation = 0;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;  //!< where the next glyph goes
  std::size_t _renderedGlyphs = 0;
  std::vector<std::uint32_t> _clearBand;   //!< transparent rows for clearing the atlas
  std::vector<unsigned char> _atlasAlpha;  //!< the atlas's alpha, when kept
  std::vector<SDL_Vertex> _vertices;       //!< a run's quads, kept at their largest size
  std::vector<int> _indices;
};

}  // namespace engine
