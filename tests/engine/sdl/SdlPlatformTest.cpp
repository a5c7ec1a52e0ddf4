/*
 * Drives the real SDL platform on SDL's dummy drivers, without a display or a person at the keys.
 * A test opens the platform on the fixture's engine, pushes synthetic events into SDL's queue and
 * calls RunFrame, which reads the queue and then steps the engine unless the application is
 * quitting or paused. Results are read from Input, Screen, the engine's frame count and small
 * watcher components. Events therefore have to be pushed before the RunFrame that should see them.
 * Where SDL cannot open a window, a test is skipped, not failed.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Subject.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/debug/DebugOptionContainer.h"
#include "engine/debug/DebugOptionRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlTestSupport.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Records the lifecycle callbacks in order, so a test can tell a repeated or missing notification
// from a correct one.
class LifecycleWatcher : public Component {
 public:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }
  std::vector<bool> pauses;
  int quits = 0;
};

// Calls Application::Quit from its Update once the engine has run `frames` frames.
class QuitAfter : public Component {
 public:
  explicit QuitAfter(int frames) : _frames(frames) {}
  void Update() override {
    // Ending with a frame count of 3 for QuitAfter(3) relies on the counter being raised before
    // Update runs: the third Update already reads 3 and asks to quit, and no fourth frame follows.
    if (Engine::Current().FrameCount() >= _frames) Application::Quit();
  }

 private:
  int _frames;
};

class SdlPlatformTest : public ::testing::Test {
 protected:
  // Has to come before Open, because SDL chooses its video and audio drivers when it is
  // initialised.
  void SetUp() override { sdl_test::UseDummyDrivers(); }

  // Opens a platform (no audio unless asked) or skips the test when SDL cannot start here.
  bool Open(SdlPlatform::Options options) {
    // The platform is built in place inside the optional and goes away again if opening fails, so
    // _platform holds a value only after a successful Open.
    _platform.emplace(_engine, std::move(options));
    if (_platform->Open()) return true;
    _platform.reset();
    return false;
  }

  static SdlPlatform::Options Silent(int width = 540, int height = 960) {
    SdlPlatform::Options options;
    options.width = width;
    options.height = height;
    options.audio = false;
    return options;
  }

  // Coordinates are window pixels with y growing downwards. SDL_PushEvent copies the event, so the
  // local may go out of scope, and returns 1 when the event was queued. ASSERT_EQ leaves this
  // helper alone, not the calling test, and needs the void return type.
  static void PushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static void PushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = 0;
    event.motion.x = x;
    event.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // A non-zero repeat marks the key-down events that the system produces while a key is held. The
  // scancode is derived from the keycode so that the two agree.
  static void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static void PushWindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // For events that carry no data beyond their type, such as quit and the background changes.
  static void PushType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // Declared before the platform so that it is destroyed after it; the platform works on this
  // engine until its own end.
  Engine _engine;
  std::optional<SdlPlatform> _platform;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and that
// has to be the test body. It also declares the named reference there, so it cannot be the single
// statement of an if.
#define OPEN_OR_SKIP(platformVar, options)                                                       \
  if (!Open(options)) GTEST_SKIP() << "SDL cannot open a window here, even on the dummy driver"; \
  SdlPlatform& platformVar = *_platform

TEST_F(SdlPlatformTest, OpensRunsFramesOfASceneAndCloses) {
  // The scene goes into the engine before there is a window, so opening has to cope with objects
  // that already exist.
  sdl_test::BuildTinyScene();
  OPEN_OR_SKIP(platform, Silent());
  EXPECT_EQ(platform.CurrentViewport(), (Viewport{0, 0, 540, 960}));
  EXPECT_EQ(Screen::Width(), 540);
  EXPECT_EQ(Screen::Height(), 960);
  EXPECT_NE(_engine.Subsystem<Renderer>().Device(), nullptr);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(_engine.FrameCount(), 5);
  EXPECT_FALSE(platform.IsQuitting());
  // Closes the platform in the middle of the test, ahead of the fixture's own teardown, to look at
  // the engine afterwards.
  _platform.reset();
  // The engine outlives the platform and must not keep its device.
  EXPECT_EQ(_engine.Subsystem<Renderer>().Device(), nullptr);
  _engine.Step(1.0f / 60.0f);  // still steps safely on nothing
}

TEST(SdlPlatform, OpensAgainInTheSameProcess) {
  sdl_test::UseDummyDrivers();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Built anew in each round and declared before the platform, so at the end of a round the
    // window closes first and the engine follows. Anything SDL kept from round 0 would disturb
    // round 1.
    Engine engine;
    sdl_test::BuildTinyScene();
    SdlPlatform::Options options;
    options.audio = round == 1;  // the second round also brings audio up and down
    SdlPlatform platform(engine, options);
    if (!platform.Open()) GTEST_SKIP() << "SDL cannot open a window here, even on the dummy driver";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(platform.RunFrame());
    EXPECT_EQ(engine.FrameCount(), 3);
  }
}

TEST_F(SdlPlatformTest, MouseIsOneTouchThroughTheLetterbox) {
  // The height limits the scale: 600 / 960 = 0.625. The width of 337.5 drops to 337 and the left
  // bar of (1000 - 337) / 2 = 331.5 drops to 331.
  OPEN_OR_SKIP(platform, Silent(1000, 600));
  // A wide window keeps the portrait aspect with bars left and right.
  ASSERT_EQ(platform.CurrentViewport(), (Viewport{331, 0, 337, 600}));
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(Screen::Width(), 337);
  EXPECT_EQ(Screen::Height(), 600);
  EXPECT_EQ(Input::TouchCount(), 0);

  // Window (431, 550) is 100 right of the viewport's left edge and 50 above its bottom.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 431, 550);
  ASSERT_TRUE(platform.RunFrame());
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100.0f);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 50.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // 531 - 331 = 200 across, and window y 0 is the full 600 px above the viewport's bottom.
  PushMouseMotion(531, 0);  // top edge of the viewport
  ASSERT_TRUE(platform.RunFrame());
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 200.0f);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 600.0f);
  EXPECT_TRUE(Input::GetMouseButton(0));

  // The release also carries a position, and the touch takes it: 600 - 300 = 300. An ended touch
  // is still counted for this one frame, which is why the count falls to 0 only after the next
  // RunFrame.
  PushMouseButton(SDL_MOUSEBUTTONUP, 531, 300);
  ASSERT_TRUE(platform.RunFrame());
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 300.0f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlPlatformTest, OtherMouseButtonsAndTouchSynthesisedMiceAreIgnored) {
  OPEN_OR_SKIP(platform, Silent(1000, 600));
  // The position is well inside the viewport, so it is the button and not the place that makes the
  // event count for nothing.
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  right.button.x = 500;
  right.button.y = 300;
  ASSERT_EQ(SDL_PushEvent(&right), 1);
  // SDL also reports each touch as a mouse with SDL_TOUCH_MOUSEID; that is not a second pointer.
  SDL_Event fromTouch = right;
  fromTouch.button.button = SDL_BUTTON_LEFT;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  ASSERT_EQ(SDL_PushEvent(&fromTouch), 1);
  // Both events are handled in this one frame; if either were accepted, a touch would appear.
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// The base already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class SdlBackKeyTest : public SdlPlatformTest, public ::testing::WithParamInterface<SDL_Keycode> {};

// GetKeyDown and GetKeyUp report the change within a single frame, while GetKey reports the state.
// In the middle step the repeat must leave GetKey true without raising GetKeyDown again; in the
// last, GetKeyUp is true while GetKey is already false.
TEST_P(SdlBackKeyTest, ReachesInputAsEscape) {
  OPEN_OR_SKIP(platform, Silent());
  PushKey(SDL_KEYDOWN, GetParam());
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

  PushKey(SDL_KEYDOWN, GetParam(), 1);  // auto-repeat is not a new press
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

  PushKey(SDL_KEYUP, GetParam());
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

INSTANTIATE_TEST_SUITE_P(Keys, SdlBackKeyTest, ::testing::Values(SDLK_ESCAPE, SDLK_AC_BACK),
                         [](const auto& testCase) { return testCase.param == SDLK_ESCAPE ? "Escape" : "AcBack"; });

// Guards against any key press being taken for Escape.
TEST_F(SdlPlatformTest, OtherKeysAreNotTheBackKey) {
  OPEN_OR_SKIP(platform, Silent());
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

class SdlDebugPanelKeyTest : public SdlPlatformTest, public ::testing::WithParamInterface<SDL_Keycode> {};

// The panel toggles on a fresh key press. A repeat or the release reaching the toggle would close
// it in the second step, which is why the two are pushed together and the panel must still be
// open. The key itself is not passed on as Escape.
TEST_P(SdlDebugPanelKeyTest, OpensAndClosesTheDebugPanel) {
  OPEN_OR_SKIP(platform, Silent());
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_FALSE(platform.IsDebugPanelOpen());
  PushKey(SDL_KEYDOWN, GetParam());
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_TRUE(platform.IsDebugPanelOpen());
  PushKey(SDL_KEYDOWN, GetParam(), 1);  // held down: no flicker
  PushKey(SDL_KEYUP, GetParam());
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_TRUE(platform.IsDebugPanelOpen());
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  PushKey(SDL_KEYDOWN, GetParam());
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_FALSE(platform.IsDebugPanelOpen());
}

INSTANTIATE_TEST_SUITE_P(Keys, SdlDebugPanelKeyTest, ::testing::Values(SDLK_F1, SDLK_BACKQUOTE),
                         [](const ::testing::TestParamInfo<SDL_Keycode>& key) {
                           return std::string(key.param == SDLK_F1 ? "F1" : "Backquote");
                         });

// Draws the open panel for three frames with no input. The button's callback and the field's
// setter write to the locals, so an entry set off by drawing alone would show as presses above 0
// or a level other than 4.
TEST_F(SdlPlatformTest, TheDebugPanelCanBeOpenFromTheStartAndDrawsWithoutTouchingItsEntries) {
  SdlPlatform::Options options = Silent();
  options.debugPanelOpen = true;
  OPEN_OR_SKIP(platform, options);
  int presses = 0;
  int level = 4;
  // Registered after the window opened, as the game's options are once the first scene is up.
  class Entries final : public DebugOptionContainer {
   public:
    // The lambdas capture the reference parameters by reference, which binds them to the caller's
    // ints and not to the parameters. They therefore stay usable after the constructor has
    // returned, for as long as those ints live.
    Entries(int& presses, int& level) {
      _options.push_back(DebugOption::Button("Press", "全データ削除", [&presses] { ++presses; }));
      _options.push_back(DebugOption::IntField(
          "Level", "攻撃レベル", [&level] { return level; }, [&level](int v) { level = v; }));
    }
    std::string ContainerName() const override { return "Entries"; }
    // Hands out a reference to the member, so the list is valid as long as the container is, here
    // held through a shared_ptr.
    const std::vector<DebugOption>& Options() const override { return _options; }
    // Part of the interface; nothing in this class sends on the subject, so subscribers hear
    // nothing during the test.
    Observable<PropertyChangedEvent> PropertyChangedNotifications() override { return _changes.AsObservable(); }

   private:
    std::vector<DebugOption> _options;
    Subject<PropertyChangedEvent> _changes;
  };
  _engine.Subsystem<DebugOptionRegistry>().Register(std::make_shared<Entries>(presses, level));
  EXPECT_TRUE(platform.IsDebugPanelOpen());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(level, 4);
}

// The first RunFrame makes a count of 1, and the quit is seen before the engine steps, so the
// count stays there. Calling RunFrame again after the quit must return false and must not send
// OnApplicationQuit a second time.
TEST_F(SdlPlatformTest, QuitEventEndsRunFrameAndTellsComponents) {
  auto& watcher = GameObject::Create("Watcher")->AddComponent<LifecycleWatcher>();
  OPEN_OR_SKIP(platform, Silent());
  ASSERT_TRUE(platform.RunFrame());
  PushType(SDL_QUIT);
  EXPECT_FALSE(platform.RunFrame());
  EXPECT_TRUE(platform.IsQuitting());
  EXPECT_EQ(_engine.FrameCount(), 1);  // the closing frame does not step
  EXPECT_EQ(watcher.quits, 1);
  EXPECT_FALSE(platform.RunFrame());
  EXPECT_EQ(watcher.quits, 1);
}

TEST_F(SdlPlatformTest, QuitEventEndsRun) {
  OPEN_OR_SKIP(platform, Silent());
  // Already queued when Run starts, so the loop ends on its first look at the queue with no frame
  // stepped.
  PushType(SDL_QUIT);
  platform.Run();  // returns instead of looping on
  EXPECT_TRUE(platform.IsQuitting());
  EXPECT_EQ(_engine.FrameCount(), 0);
}

TEST_F(SdlPlatformTest, ApplicationQuitEndsRun) {
  // Here the quit comes from inside a frame and not from SDL. That frame is still counted, so the
  // total is 3.
  GameObject::Create("Quitter")->AddComponent<QuitAfter>(3);
  OPEN_OR_SKIP(platform, Silent());
  platform.Run();
  EXPECT_TRUE(platform.IsQuitting());
  EXPECT_EQ(_engine.FrameCount(), 3);
}

// A window event that sends the application to the background and the one that brings it back; the
// name labels the test case.
struct PausePair {
  const char* name;
  Uint8 pause;
  Uint8 resume;
};

class SdlPauseTest : public SdlPlatformTest, public ::testing::WithParamInterface<PausePair> {};

// RunFrame keeps returning true while paused, since a pause is not a quit. The frame count is
// taken after the pausing call, so the next call shows that a paused RunFrame steps nothing. The
// resuming call tells the components and steps one frame in the same go, hence frames + 1.
TEST_P(SdlPauseTest, PausesWithoutFramesAndResumes) {
  auto& watcher = GameObject::Create("Watcher")->AddComponent<LifecycleWatcher>();
  OPEN_OR_SKIP(platform, Silent());
  ASSERT_TRUE(platform.RunFrame());
  ASSERT_TRUE(platform.RunFrame());
  ASSERT_TRUE(watcher.pauses.empty());

  PushWindowEvent(GetParam().pause);
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(watcher.pauses, std::vector<bool>{true});
  EXPECT_TRUE(_engine.IsApplicationPaused());
  const auto frames = _engine.FrameCount();
  PushWindowEvent(GetParam().pause);  // a repeat is not a second pause
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(_engine.FrameCount(), frames);  // no frames run in the background
  EXPECT_EQ(watcher.pauses.size(), 1u);

  PushWindowEvent(GetParam().resume);
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(watcher.pauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(_engine.IsApplicationPaused());
  EXPECT_EQ(_engine.FrameCount(), frames + 1);
}

INSTANTIATE_TEST_SUITE_P(Events, SdlPauseTest,
                         ::testing::Values(PausePair{"Focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                           PausePair{"Minimise", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}),
                         testing_support::ByName());

// The same pause and resume by way of SDL's application events, which mobile systems send, in
// place of window events.
TEST_F(SdlPlatformTest, BackgroundEventsPauseAndResume) {
  auto& watcher = GameObject::Create("Watcher")->AddComponent<LifecycleWatcher>();
  OPEN_OR_SKIP(platform, Silent());
  ASSERT_TRUE(platform.RunFrame());
  PushType(SDL_APP_DIDENTERBACKGROUND);
  ASSERT_TRUE(platform.RunFrame());
  PushType(SDL_APP_DIDENTERFOREGROUND);
  ASSERT_TRUE(platform.RunFrame());
  EXPECT_EQ(watcher.pauses, (std::vector<bool>{true, false}));
}

// Sets an environment variable for one scope and puts the old value (or its absence) back.
class ScopedEnv {
 public:
  // The old value is copied into a string first, because the pointer from getenv may not survive
  // the setenv below. A null value removes the variable. The name is kept as a bare pointer and
  // has to outlive this object, which string literals do.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // An empty optional means the variable did not exist, which is not the same as existing with an
  // empty value, so it is removed again and not set to "".
  ~ScopedEnv() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }
  // A copy would restore the variable a second time, possibly after someone else had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

// XDG_DATA_HOME takes precedence over HOME for user data on Unix desktops, so it is removed to
// make the temporary HOME count. The locals are destroyed in reverse order: both variables are
// restored before the temporary folder goes.
TEST(SdlUserDataFolder, IsCreatedUnderHome) {
  testing_support::TempDir home;
  const ScopedEnv homeEnv("HOME", home.Path().c_str());
  const ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
  const std::string folder = SdlPlatform::UserDataFolder("BarrierDuelTest");
  ASSERT_FALSE(folder.empty());
  // rfind with position 0 can match at the very start alone, so this is a test for the prefix.
  EXPECT_EQ(folder.rfind(home.Path().string() + "/", 0), 0u) << folder;
  // The closing slash lets callers append a file name directly.
  EXPECT_EQ(folder.back(), '/');
  EXPECT_NE(folder.find("BarrierDuelTest"), std::string::npos) << folder;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace engine
