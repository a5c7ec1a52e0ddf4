#pragma once
// Text for the SDL backend: SDL_ttf with DejaVu Sans (regular and bold) and a Japanese-capable
// fallback font chosen per glyph run, outlines through TTF_SetFontOutline, and a cache of
// rendered text textures keyed by text, size, colour and outline so a steady frame renders
// no text at all. Entries not used for a while are evicted once the cache grows. Both caches
// are looked up by the run's text as a view plus packed style numbers, so a hit builds no
// string; only a miss copies the text into its key.
#include <cstddef>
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
  // A stretch of a run drawn with one face; it views into the run's text.
  struct Piece {
    std::string_view text;
    Face face;
  };
  // Cache key: the text plus the style packed into two numbers (what they hold is up to the
  // cache). Lookups use KeyView so a hit needs no string.
  struct KeyView {
    std::string_view text;
    std::uint64_t style = 0;
    std::uint64_t colors = 0;
  };
  struct Key {
    std::string text;
    std::uint64_t style = 0;
    std::uint64_t colors = 0;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const;
    std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.text, key.style, key.colors}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& key) { return {key.text, key.style, key.colors}; }
    static KeyView View(const KeyView& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = View(a), y = View(b);
      return x.style == y.style && x.colors == y.colors && x.text == y.text;
    }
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
  // The piece starting at `start` (advanced past it): the longest stretch one face can draw.
  Piece NextPiece(std::string_view text, std::size_t& start, Face primaryFace, TTF_Font* primary, TTF_Font* fallback);
  CachedText* Rendered(std::string_view text, Face face, int pixelSize, const TextRunDraw& run);

  SDL_Renderer* _renderer;
  bool _ttfInitialised = false;
  bool _haveFonts = false;
  std::map<std::tuple<int, int, int>, TTF_Font*> _fonts;  //!< (face, size, outline)
  std::unordered_map<Key, CachedText, KeyHash, KeyEqual> _cache;
  std::unordered_map<Key, CachedMetrics, KeyHash, KeyEqual> _metrics;
  std::uint64_t _frame = 0;
};

}  // namespace engine
