// SDL window, event loop, letterbox, input feed, pause, ImGui GUI pass and frame pacing.
#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlColor.h"
#include "engine/backend/sdl/SdlDebugPanel.h"
#include "engine/backend/sdl/SdlPlatformServices.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptionRegistry.h"
#include "engine/debug/DebugPanel.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine {
namespace {

constexpr const char* kGuiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kGuiFontAtlasSize = 32.0f;  // rasterised once, scaled per label
constexpr float kGuiDefaultFontSize = 16.0f;
constexpr float kMaxFrameSeconds = 0.1f;  // a stall (window drag, debugger) is not game time

ImU32 ToImColor(Color c) {
  return IM_COL32(ColorChannelByte(c.r), ColorChannelByte(c.g), ColorChannelByte(c.b), ColorChannelByte(c.a));
}

// Draws the frame's GUI commands with ImGui's foreground draw list, offset into the viewport.
void DrawGuiCommands(const std::vector<GuiDraw>& commands, const Viewport& viewport) {
  ImDrawList* list = ImGui::GetForegroundDrawList();
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];  // the GUI font, whatever the panel pushed
  const float ox = static_cast<float>(viewport.x), oy = static_cast<float>(viewport.y);
  for (const auto& c : commands) {
    const ImVec2 min{ox + c.rect.x, oy + c.rect.y};
    const ImVec2 max{min.x + c.rect.width, min.y + c.rect.height};
    const float size = c.fontSize > 0 ? static_cast<float>(c.fontSize) : kGuiDefaultFontSize;
    if (c.kind == GuiDrawKind::Box) list->AddRectFilled(min, max, IM_COL32(0, 0, 0, 150), 3.0f);
    if (c.text.empty()) continue;
    const ImVec2 textSize = font->CalcTextSizeA(size, FLT_MAX, 0.0f, c.text.c_str());
    const auto anchor = static_cast<TextAnchor>(c.anchor);
    const float fx = HorizontalFactor(anchor);
    const float fy = 1.0f - VerticalFactor(anchor);  // GUI y runs down
    const ImVec2 at{min.x + (c.rect.width - textSize.x) * fx, min.y + (c.rect.height - textSize.y) * fy};
    const ImVec4 clip{min.x, min.y, max.x, max.y};
    list->AddText(font, size, at, ToImColor(c.color), c.text.c_str(), nullptr, 0.0f, &clip);
  }
}

// How many processors this process may run on (its affinity where the system tells it).
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1, SDL_GetCPUCount());
}

// Whether the device should compose the frame on the CPU (SdlRenderDevice.h), that is,
// whether the renderer's pixels are computed on the CPU and more slowly than the layer
// computes them. SDL's own software renderer draws on one thread: always (a busy frame 17 ms
// against 5). Mesa's software rasterisers (llvmpipe, softpipe, the swrast fallback) spread
// their pixels over every core they may use, while the layer is composed on one: only with
// one or two (5.4 ms against 3.2; even at four cores, and 2.2 against 2.9 ms at fifteen).
bool ComposingOnTheCpuPays(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  constexpr int kMostCoresTheLayerBeats = 2;
  if (UsableCores() > kMostCoresTheLayerBeats) return false;
  if (info.name == nullptr || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER; the renderer's context is current
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (const std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
    if (gl.find(soft) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

SdlPlatform::SdlPlatform(Engine& engine) : SdlPlatform(engine, Options{}) {}

SdlPlatform::SdlPlatform(Engine& engine, Options options) : _engine(engine), _options(std::move(options)) {}

SdlPlatform::~SdlPlatform() { Close(); }

void SdlPlatform::ShowErrorDialog(const std::string& title, const std::string& message) {
  // Works before SDL_Init; fails (and we log) when there is no display to show it on.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0) {
    Log::Error("could not show the error dialog: " + std::string(SDL_GetError()));
  }
}

std::string SdlPlatform::UserDataFolder(const std::string& application) {
  char* path = SDL_GetPrefPath("", application.c_str());
  if (path == nullptr) {
    Log::Error("no user data folder: " + std::string(SDL_GetError()));
    return {};
  }
  std::string folder(path);
  SDL_free(path);
  return folder;
}

bool SdlPlatform::Open() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error(std::string("SDL init failed: ") + SDL_GetError());
    return false;
  }
  _sdlStarted = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The 2D renderer never tests depth, and without a depth buffer Mesa's software rasteriser
  // takes its fast path for screen-aligned quads.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                             _options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    Log::Error(std::string("SDL window failed: ") + SDL_GetError());
    return false;
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    Log::Error(std::string("SDL renderer failed: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

  _device = std::make_unique<SdlRenderDevice>(_renderer);
  _device->SetComposeOnCpu(ComposingOnTheCpuPays(_renderer));
  _services = std::make_unique<SdlPlatformServices>(_quit, _options.offline);
  _engine.SetPlatformServices(_services.get());
  _engine.Subsystem<Renderer>().SetDevice(_device.get());
  if (_options.audio) {
    _audio = std::make_shared<SdlAudioDevice>();
    _engine.Subsystem<AudioSystem>().SetDevice(_audio);
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the binary
  if (!io.Fonts->AddFontFromFileTTF(kGuiFontPath, kGuiFontAtlasSize)) io.Fonts->AddFontDefault();
  _debugPanelView = std::make_unique<SdlDebugPanel>();
  _debugPanelView->LoadFont();
  ImGui_ImplSDL2_InitForSDLRenderer(_window);
  ImGui_ImplSDLRenderer_Init(_renderer);
  _imguiStarted = true;
  _debugPanel = std::make_unique<DebugPanel>(_engine.Subsystem<DebugOptionRegistry>());
  _debugPanel->SetOpen(_options.debugPanelOpen);
  _device->SetGuiDrawer([this](const std::vector<GuiDraw>& commands) { DrawGui(commands); });

  UpdateViewport();
  _lastCounter = SDL_GetPerformanceCounter();
  return true;
}

void SdlPlatform::Close() {
  // The engine may outlive us: take back everything we lent it.
  if (_device) {
    if (Renderer* renderer = _engine.FindSubsystem<Renderer>()) renderer->SetDevice(nullptr);
  }
  if (_services) _engine.SetPlatformServices(nullptr);
  if (_audio) {
    if (AudioSystem* audio = _engine.FindSubsystem<AudioSystem>()) audio->SetDevice(nullptr);
    _audio.reset();
  }
  if (_imguiStarted) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _imguiStarted = false;
  }
  _debugPanel.reset();
  _debugPanelView.reset();
  _device.reset();
  _services.reset();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  _renderer = nullptr;
  _window = nullptr;
  if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  _sdlStarted = false;
}

bool SdlPlatform::IsDebugPanelOpen() const { return _debugPanel != nullptr && _debugPanel->IsOpen(); }

void SdlPlatform::DrawGui(const std::vector<GuiDraw>& commands) {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (_debugPanel) _debugPanelView->Draw(*_debugPanel, _viewport);
  DrawGuiCommands(commands, _viewport);
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void SdlPlatform::FeedCornerPress(float seconds) {
  int winW = 0, winH = 0;
  SDL_GetWindowSize(_window, &winW, &winH);
  if (_cornerPress.Feed(_mouseDown, static_cast<float>(_mouseX), static_cast<float>(_mouseY), winW, winH, seconds) &&
      _debugPanel) {
    _debugPanel->Toggle();
  }
}

void SdlPlatform::UpdateViewport() {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(_renderer, &outW, &outH);
  _viewport = Letterbox::Fit(outW, outH, _options.aspectWidth, _options.aspectHeight);
  if (_viewport.width <= 0 || _viewport.height <= 0) return;  // minimised: keep the last size
  _engine.SetScreenSize(_viewport.width, _viewport.height);
  _device->SetViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
  _device->SetScreenSize(_viewport.width, _viewport.height);
}

void SdlPlatform::FeedMouse(int windowX, int windowY, bool down) {
  // Window points to output pixels (they differ on high-density displays), then through the
  // letterbox into engine screen coordinates.
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(_window, &winW, &winH);
  SDL_GetRendererOutputSize(_renderer, &outW, &outH);
  const float sx = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
  const float sy = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1.0f;
  const Vector2 pixel{static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy};
  Input::FeedPointer(0, down, Letterbox::WindowToScreen(pixel, _viewport));
}

void SdlPlatform::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  _engine.SetApplicationPaused(paused);
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
  if (_imguiStarted) ImGui_ImplSDL2_ProcessEvent(&event);
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window ends the run like Application::Quit: components get OnApplicationQuit.
      _quit = true;
      _engine.RequestQuit();
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateViewport();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        _mouseX = event.button.x;
        _mouseY = event.button.y;
        // A press that lands on the open panel belongs to it until it is released.
        if (_mouseDown) _mouseOnPanel = IsDebugPanelOpen() && ImGui::GetIO().WantCaptureMouse;
        if (!_mouseOnPanel) FeedMouse(event.button.x, event.button.y, _mouseDown);
        if (!_mouseDown) _mouseOnPanel = false;
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        _mouseX = event.motion.x;
        _mouseY = event.motion.y;
        if (!_mouseOnPanel) FeedMouse(event.motion.x, event.motion.y, _mouseDown);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        // Escape in the panel's number box cancels the edit there, not the game's screen.
        const bool typing = IsDebugPanelOpen() && ImGui::GetIO().WantTextInput;
        if (event.key.repeat == 0 && !typing) Input::FeedKey(KeyCode::Escape, event.type == SDL_KEYDOWN);
      } else if ((event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_BACKQUOTE) &&
                 event.type == SDL_KEYDOWN && event.key.repeat == 0 && _debugPanel) {
        _debugPanel->Toggle();
      }
      break;
    default:
      break;
  }
}

bool SdlPlatform::RunFrame() {
  if (!_window) return false;
  // Pump and peek rather than SDL_PollEvent: the paused wait below leaves SDL's end-of-poll
  // marker at the head of the queue, and SDL_PollEvent would stop there and hold every
  // pending event (the focus that ends the pause among them) for another frame.
  SDL_Event event;
  SDL_PumpEvents();
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event);
  if (_quit || _engine.IsQuitRequested()) {
    _quit = true;
    return false;
  }
  if (_paused) {
    // Like a phone app in the background: no frames, no game time, until focus returns.
    SDL_WaitEventTimeout(nullptr, 100);
    _lastCounter = SDL_GetPerformanceCounter();
    return true;
  }
  UpdateViewport();
  const Uint64 now = SDL_GetPerformanceCounter();
  float dt =
      static_cast<float>(static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency()));
  _lastCounter = now;
  dt = _options.fixedFrameSeconds > 0.0f ? _options.fixedFrameSeconds : std::clamp(dt, 0.0f, kMaxFrameSeconds);
  FeedCornerPress(dt);
  _engine.Step(dt);
  return !_quit && !_engine.IsQuitRequested();
}

void SdlPlatform::Run() {
  while (true) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!RunFrame()) break;
    const int target = _engine.TargetFrameRate() > 0 ? _engine.TargetFrameRate() : 60;
    const double frameSeconds = 1.0 / static_cast<double>(target);
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Sleep most of the remainder, then spin the last millisecond for an even cadence.
    double remaining = frameSeconds - spent;
    if (remaining > 0.002) SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
    while (static_cast<double>(SDL_GetPerformanceCounter() - start) /
               static_cast<double>(SDL_GetPerformanceFrequency()) <
           frameSeconds) {
    }
  }
}

}  // namespace engine
