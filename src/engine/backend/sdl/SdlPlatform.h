#pragma once
// The desktop platform: an SDL2 window (portrait 540 x 960 by default, resizable, the game
// letterboxed to keep the portrait aspect), SDL_Renderer drawing through SdlRenderDevice,
// SDL_mixer audio through SdlAudioDevice, Dear ImGui for the immediate-mode GUI, the mouse as
// the single touch, Escape as the back key, focus loss or minimising as application pause
// (while paused no frames run, as for a phone app in the background), and frames paced to Time::TargetFrameRate (60
// when unset). The engine's screen is the letterboxed viewport: Screen::Width/Height are its pixel size.
// The debug panel (SdlDebugPanel over the engine's DebugOptionRegistry) opens and closes with F1 or the
// backquote key, or a one-second press in the window's top-left corner (CornerLongPress); while
// the pointer is over it, the game gets no touches from the mouse.
//
//   Engine engine;  /* register scenes, load the first */
//   SdlPlatform platform(engine);
//   if (platform.Open()) platform.Run();   // until the window closes or Application::Quit
#include <memory>
#include <string>
#include <vector>

#include "engine/debug/CornerLongPress.h"
#include "engine/render/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;
class SdlRenderDevice;
class SdlPlatformServices;
class IAudioDevice;
class DebugPanel;
class SdlDebugPanel;
struct GuiDraw;

class SdlPlatform {
 public:
  struct Options {
    std::string title = "Barrier Duel";
    int width = 540;  //!< initial window size in points
    int height = 960;
    int aspectWidth = 540;  //!< the aspect kept by the letterbox
    int aspectHeight = 960;
    bool audio = true;
    bool offline = false;         //!< report no internet reachability
    bool debugPanelOpen = false;  //!< the debug panel shown from the start
    // Above 0, every frame moves the game on by this many seconds whatever the clock says, so
    // the same inputs draw the same frames (benchmarks, recordings).
    float fixedFrameSeconds = 0.0f;
  };

  explicit SdlPlatform(Engine& engine);
  SdlPlatform(Engine& engine, Options options);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Creates the window, renderer, audio and GUI; false (logged) when SDL cannot start.
  bool Open();
  // A modal error box for faults that stop start-up before any window exists; logs instead
  // when no display is available.
  static void ShowErrorDialog(const std::string& title, const std::string& message);
  // The user's writable data folder for the application (SDL_GetPrefPath; created if missing),
  // ending in a separator; empty (logged) when the system has none.
  static std::string UserDataFolder(const std::string& application);
  // Frames until quit.
  void Run();
  // One frame: events, Engine::Step with the measured delta (or the fixed one), no pacing
  // (while paused: events only). False once quit.
  bool RunFrame();
  bool IsQuitting() const { return _quit; }
  bool IsDebugPanelOpen() const;
  const Viewport& CurrentViewport() const { return _viewport; }

 private:
  void HandleEvent(const SDL_Event& event);
  void UpdateViewport();
  void FeedMouse(int windowX, int windowY, bool down);
  void DrawGui(const std::vector<GuiDraw>& commands);
  void FeedCornerPress(float seconds);
  void SetPaused(bool paused);
  void Close();

  Engine& _engine;
  Options _options;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderDevice> _device;
  std::unique_ptr<SdlPlatformServices> _services;
  std::shared_ptr<IAudioDevice> _audio;
  std::unique_ptr<DebugPanel> _debugPanel;
  std::unique_ptr<SdlDebugPanel> _debugPanelView;
  CornerLongPress _cornerPress;
  Viewport _viewport;
  bool _sdlStarted = false;
  bool _imguiStarted = false;
  bool _quit = false;
  bool _paused = false;
  bool _mouseDown = false;
  bool _mouseOnPanel = false;  //!< the current press went to the debug panel, not the game
  int _mouseX = 0;             //!< last pointer position in window points
  int _mouseY = 0;
  unsigned long long _lastCounter = 0;
};

}  // namespace engine
