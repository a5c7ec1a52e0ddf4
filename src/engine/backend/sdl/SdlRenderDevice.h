#pragma once
// The SDL_Renderer implementation of the render device. Shapes are drawn as textured
// geometry from one atlas of generated shapes (a white cell, a disc, a glow, rings by
// thickness), sampled nearest, each cell made on first use and bordered by copies of its edge
// so sampling never reaches a neighbour; rounded boxes are nine-sliced from the disc so any
// size and corner radius shares one cell, every other shape is one quad, gradients are vertex
// colours. Colour and alpha are modulation, never new textures. Consecutive shapes are handed to SDL as one
// geometry call, up to the next text run or the GUI pass; an opaque rectangle covering the
// whole screen drops what was queued under it. Coordinates arrive in engine screen pixels
// (y up) and are flipped into the current viewport here. The GUI pass is delegated to a
// callback (Dear ImGui in SdlPlatform).
//
// Where the renderer itself rasterises on the CPU (Mesa's llvmpipe, SDL's software renderer),
// its generic per-pixel path costs several nanoseconds a pixel, far more than blending a few
// bytes here. There the device composes the frame's first shapes (up to the first rotated
// shape or the GUI pass) into a frame-sized CpuLayer, text runs included, and hands it over
// as one opaque copy: the same atlas cells and glyph images, vertex colours and blending,
// each shape and run in its order.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/CpuLayer.h"
#include "engine/render/IRenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlTextRenderer;

class SdlRenderDevice : public IRenderDevice {
 public:
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // Size of the engine screen (the letterboxed viewport) in pixels.
  void SetScreenSize(int width, int height);
  // Draws the GUI commands; set by the platform (ImGui lives there).
  void SetGuiDrawer(std::function<void(const std::vector<GuiDraw>&)> drawer) { _guiDrawer = std::move(drawer); }
  // Composes the frame's leading shapes on the CPU (see above); for software renderers.
  void SetComposeOnCpu(bool on);
  // Colour of the bars around the viewport.
  void SetBarColor(Color color) { _barColor = color; }
  // Called by the platform before BeginFrame: the viewport rectangle in output pixels.
  void SetViewport(int x, int y, int width, int height);

  void BeginFrame(Color clearColor) override;
  void DrawShape(const ShapeDraw& draw) override;
  void DrawText(const TextRunDraw& draw) override;
  TextMetrics MeasureText(std::string_view text, float fontSize, bool bold) override;
  void DrawGui(const std::vector<GuiDraw>& commands) override;
  void EndFrame() override;

  SdlTextRenderer& Text() { return *_text; }
  // Writes the next frame as it will be presented (the whole window) to a BMP file.
  void SaveNextFrame(std::string bmpPath) { _savePath = std::move(bmpPath); }

 private:
  // Where a generated shape sits in the atlas, in texture coordinates (without its border).
  struct Cell {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float U(float u) const { return u0 + (u1 - u0) * u; }
    float V(float v) const { return v0 + (v1 - v0) * v; }
  };
  // The cell of a shape made from coverage(distance from centre, radius) on first use.
  template <class Coverage>
  // Small cells (for shapes drawn at most their size) come from their own strip.
  std::optional<Cell> MakeCell(Coverage coverage, bool solid, bool small);
  const Cell* WhiteCell();
  const Cell* DiscCell(bool small);
  const Cell* GlowCell(bool small);
  const Cell* RingCell(int thicknessStep, bool small);
  // Queues triangles, on the atlas or in plain colour, blended or (opaque) not; indices count
  // from the first of these vertices.
  void Queue(bool textured, bool opaque, const SDL_Vertex* vertices, int vertexCount, const int* indices,
             int indexCount);
  // Hands the queued triangles to SDL.
  void Flush();
  bool CoversTheScreen(const ShapeDraw& draw) const;
  // Clears the bars around the viewport and, if asked, the viewport to the clear colour.
  void Clear(bool viewToo);
  // The CPU layer: started (filled with the clear colour) by the first shape it can draw,
  // handed to SDL as one copy by the first thing it cannot.
  bool StartLayer();
  void EndLayer();
  void SaveFrame();

  SDL_Renderer* _renderer;
  std::unique_ptr<SdlTextRenderer> _text;
  std::function<void(const std::vector<GuiDraw>&)> _guiDrawer;
  int _screenWidth = 540;
  int _screenHeight = 960;
  int _viewX = 0, _viewY = 0, _viewW = 540, _viewH = 960;
  Color _barColor = Color::Black();
  SDL_Texture* _atlas = nullptr;
  int _cellsMade = 0;
  int _smallCellsMade = 0;
  bool _atlasFailed = false;
  std::optional<Cell> _white;
  std::optional<Cell> _disc[2], _glow[2];  //!< large, small
  std::map<int, Cell> _rings[2];           //!< by thickness in 1/64ths of the radius; large, small
  std::vector<SDL_Vertex> _vertices;       //!< queued, kept at their largest size
  std::vector<int> _indices;
  bool _batchTextured = true;  //!< what the queued triangles are
  bool _batchOpaque = false;
  bool _flushedThisFrame = false;          //!< something reached SDL since BeginFrame
  std::vector<unsigned char> _atlasAlpha;  //!< the atlas's alpha, for composing on the CPU
  bool _composeOnCpu = false;
  enum class Layer { Off, Waiting, Drawing };
  Layer _layer = Layer::Off;
  Color _clearColor = Color::Black();
  SDL_Texture* _layerTexture = nullptr;
  CpuLayer _cpuLayer;
  std::string _savePath;
};

}  // namespace engine
