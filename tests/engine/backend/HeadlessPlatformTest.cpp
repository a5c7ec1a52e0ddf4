/*
 * Runs the engine without a window and checks that frames, time, screen, drawing and platform
 * services behave as a game would see them. RunFrame and its relatives step the engine by a fixed
 * frame and move the wall clock by the same amount. What was drawn is then read from the recording
 * device, and opened addresses from the fake services. The platform brings its own engine unless
 * it is given one, which it must let go of when destroyed.
 */
#include "engine/backend/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

// Keeps the pause calls in order of arrival, so a test can check both their number and their
// values.
class PauseWatcher : public Component {
 public:
  void OnApplicationPause(bool paused) override { events.push_back(paused); }
  std::vector<bool> events;
};

TEST(HeadlessPlatform, FixedFramesMoveTimeAndWallClockTogether) {
  HeadlessPlatform platform;
  platform.RunFrames(60);
  EXPECT_EQ(platform.GetEngine().FrameCount(), 60);
  EXPECT_NEAR(platform.GetEngine().UnscaledTime(), 1.0f, 1e-4f);
  EXPECT_NEAR(std::chrono::duration<double>(platform.WallTime()).count(), 1.0, 1e-6);
  // Time scale slows the game, never the wall clock.
  platform.GetEngine().SetTimeScale(0.0f);
  // 1.75 s are 105 frames of 1/60 s, added to the 1 s already run.
  platform.RunSeconds(1.75f);
  EXPECT_NEAR(std::chrono::duration<double>(platform.WallTime()).count(), 2.75, 1e-3);
  EXPECT_EQ(platform.GetEngine().FrameCount(), 60 + 105);
}

// The coroutine frame holds done as a reference, so the variable must live until the wait is over.
Task WaitThenMark(int milliseconds, bool& done) {
  co_await Delay(milliseconds);
  done = true;
}

TEST(HeadlessPlatform, DelayRunsOnTheFrameClock) {
  HeadlessPlatform platform;
  bool done = false;
  // Runs up to the Delay now, before any frame, so the wait covers the frames counted below from
  // the first one on.
  Task task = WaitThenMark(1750, done);
  // 1750 ms is 105 frames of 1/60 s; a paused time scale does not hold wall-clock waits.
  platform.GetEngine().SetTimeScale(0.0f);
  platform.RunFrames(104);
  EXPECT_FALSE(done);
  platform.RunFrame();
  EXPECT_TRUE(done);
}

TEST(HeadlessPlatform, ScreenSizeDefaultsToReferenceAndCanChange) {
  HeadlessPlatform platform;
  EXPECT_EQ(Screen::Width(), 540);
  EXPECT_EQ(Screen::Height(), 960);
  platform.SetScreenSize(1080, 2340);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 2340);
}

TEST(HeadlessPlatform, RecorderSeesShapesTextsAndBackground) {
  HeadlessPlatform platform;
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto& camera = cam->AddComponent<Camera>();
  camera.SetBackgroundColor(Color::Hex(0x102030));
  auto* ball = GameObject::Create("Ball");
  ball->AddComponent<SpriteRenderer>(Sprite::Circle(), Vector2{0.2f, 0.2f}, Color::Hex(0x33CCFF));
  GameObject::Create("Label")->AddComponent<TextMesh>("STAGE 3").SetColor(Color::Hex(0xFF0000));
  platform.RunFrame();
  const auto& device = platform.Device();
  EXPECT_EQ(device.FramesPresented(), 1);
  EXPECT_EQ(device.ClearColor(), Color::Hex(0x102030));
  const ShapeDraw* shape = device.FindShape("Ball");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->shape, SpriteShape::Circle);
  EXPECT_EQ(shape->color, Color::Hex(0x33CCFF));
  const TextRunDraw* text = device.FindText("STAGE");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "STAGE 3");
  EXPECT_EQ(text->color, Color::Hex(0xFF0000));

  // The next frame replaces, not appends.
  Destroy(ball);
  platform.RunFrame();
  // Looks the shape up again, since the pointer found earlier belongs to the previous frame's
  // record.
  EXPECT_EQ(device.FindShape("Ball"), nullptr);
  EXPECT_EQ(device.Texts().size(), 1u);
}

TEST(HeadlessPlatform, ServicesAreTheFakeAndPauseReachesComponents) {
  HeadlessPlatform platform;
  auto& watcher = GameObject::Create("w")->AddComponent<PauseWatcher>();
  Application::OpenURL("https://example.com/hc/privacy/");
  EXPECT_EQ(platform.Services().OpenedUrls(), (std::vector<std::string>{"https://example.com/hc/privacy/"}));
  platform.SetApplicationPaused(true);
  platform.SetApplicationPaused(false);
  EXPECT_EQ(watcher.events, (std::vector<bool>{true, false}));
}

TEST(HeadlessPlatform, BorrowedEngineIsReleasedOnDestruction) {
  Engine engine;
  {
    // The engine is declared outside this block, so it outlives the platform and can be examined
    // afterwards.
    HeadlessPlatform platform(engine);
    EXPECT_EQ(&platform.GetEngine(), &engine);
    EXPECT_EQ(engine.Subsystem<Renderer>().Device(), &platform.Device());
    platform.RunFrames(3);
  }
  EXPECT_EQ(engine.Subsystem<Renderer>().Device(), nullptr);
  engine.Step(1.0f / 60.0f);  // still runs without the platform
  // Three frames driven by the platform and one stepped directly.
  EXPECT_EQ(engine.FrameCount(), 4);
}

TEST(HeadlessPlatform, RunUntilStopsWhenConditionHolds) {
  HeadlessPlatform platform;
  EXPECT_TRUE(platform.RunUntil([&] { return platform.GetEngine().FrameCount() == 31; }, 100));
  EXPECT_EQ(platform.GetEngine().FrameCount(), 31);
  // A condition that never holds uses up the limit of 5 frames, 31 + 5 = 36, and is reported as
  // false.
  EXPECT_FALSE(platform.RunUntil([] { return false; }, 5));
  EXPECT_EQ(platform.GetEngine().FrameCount(), 36);
}

}  // namespace
}  // namespace engine
