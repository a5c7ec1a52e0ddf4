#pragma once
// Text for the SDL backend: SDL_ttf with DejaVu Sans (regular and bold) and a Japanese-capable
// fallback font chosen per glyph run, outlines through TTF_SetFontOutline, and a cache of
// rendered text textures keyed by text, size, colour and outline so a steady frame renders
// no text at all. Entries not used for a while are evicted once the cache grows.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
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
  // Called once per frame: ages cached textures and evicts stale ones.
  void EndFrame();
  std::size_t CachedTextures() const { return _cache.size(); }

 private:
  enum class Face { Regular, Bold, Fallback };
  struct Piece {
    std::string text;
    Face face;
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int advance = 0;  //!< pen movement, without the outline
    std::uint64_t lastUsed = 0;
  };
  struct CachedMetrics {
    TextMetrics metrics;
    std::uint64_t lastUsed = 0;
  };

  TTF_Font* Font(Face face, int pixelSize, int outline);
  std::vector<Piece> SplitByFont(std::string_view text, bool bold, int pixelSize);
  CachedText* Rendered(const std::string& text, Face face, int pixelSize, const TextRunDraw& run);

  SDL_Renderer* _renderer;
  bool _ttfInitialised = false;
  bool _haveFonts = false;
  std::map<std::tuple<int, int, int>, TTF_Font*> _fonts;  //!< (face, size, outline)
  std::unordered_map<std::string, CachedText> _cache;
  std::unordered_map<std::string, CachedMetrics> _metrics;  //!< layout measures every frame
  std::uint64_t _frame = 0;
};

}  // namespace engine
