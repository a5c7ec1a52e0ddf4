#pragma once
// The SDL_Renderer implementation of the render device. Shapes are drawn as textured
// geometry from a handful of generated textures (a disc, rings, a glow) made once and cached;
// rounded boxes are nine-sliced from the disc so any size and corner radius shares one
// texture, and gradients are vertex colours. Colour and alpha are modulation, never new
// textures. Coordinates arrive in engine screen pixels (y up) and are flipped into the
// current viewport here. The GUI pass is delegated to a callback (Dear ImGui in SdlPlatform).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/IRenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;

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
  SDL_Texture* DiscTexture();
  SDL_Texture* GlowTexture();
  SDL_Texture* RingTexture(int thicknessStep);
  SDL_Texture* WhiteTexture();
  void SaveFrame();

  SDL_Renderer* _renderer;
  std::unique_ptr<SdlTextRenderer> _text;
  std::function<void(const std::vector<GuiDraw>&)> _guiDrawer;
  int _screenWidth = 540;
  int _screenHeight = 960;
  int _viewX = 0, _viewY = 0, _viewW = 540, _viewH = 960;
  Color _barColor = Color::Black();
  SDL_Texture* _disc = nullptr;
  SDL_Texture* _glow = nullptr;
  SDL_Texture* _white = nullptr;
  std::map<int, SDL_Texture*> _rings;  //!< by thickness in 1/64ths of the radius
  std::string _savePath;
};

}  // namespace engine
