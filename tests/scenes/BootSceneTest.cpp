/*
 * These tests run the start of the game on the headless platform: boot scene, loading scene added
 * on top, then the setup scene that replaces both, and in some tests on to the title. The shared
 * Flow owns the platform and the touch input, and scenes only advance when a test runs frames.
 * Timing is read from the engine's clock, so the minimum loading time can be checked to within a
 * few frames. The parameterized test at the end leaves out the boot sequence and drives the
 * loading bar directly.
 */
#include "content/BootScene.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "content/LoadingScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "scenes/BootManager.h"
#include "scenes/LoadingManager.h"
#include "scenes/SceneTransitionManager.h"
#include "scenes/TitleTestScene.h"
#include "support/ParamName.h"

namespace {

using title_testing::Flow;
using title_testing::Loaded;

// Returns -1 when there is no fill object, so a missing bar cannot be mistaken for an empty one,
// whose scale is 0.
float BarScaleX() {
  engine::GameObject* fill = engine::GameObject::Find("ProgressFill");
  return fill != nullptr ? fill->GetTransform()->LocalScale().x : -1.0f;
}

class BootSceneTest : public ::testing::Test {
 protected:
  BootSceneTest() : _flow(std::make_shared<GameData>(title_testing::ShippedData())) {}

  // GoogleTest constructs the fixture anew for each test, so every test boots with its own
  // platform and scenes.
  Flow _flow;
};

TEST_F(BootSceneTest, TheFirstFrameSetsTheApplicationWideSettings) {
  // Switched on first, so that finding it off after one frame proves that booting turned it off.
  engine::Input::SetMultiTouchEnabled(true);
  Flow::Boot();
  _flow.platform.RunFrame();
  EXPECT_EQ(engine::Time::TargetFrameRate(), BootManager::kTargetFrameRate);
  EXPECT_EQ(BootManager::kTargetFrameRate, 60);
  EXPECT_FALSE(engine::Input::MultiTouchEnabled());
  // A lower bound of 800 slots; a larger capacity passes too.
  EXPECT_GE(engine::TweenManager::Current().SlotCount(), 600u + 200u);
}

TEST_F(BootSceneTest, TheLoadingBarIsAddedOnTopOfTheBootSceneAndStaysUpFullForTwoSeconds) {
  Flow::Boot();
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::LoadingScene); }, 10));
  EXPECT_TRUE(Loaded(SceneBuildIndex::BootScene)) << "added, not replacing";
  // The setup load starts on the frame after the loading scene is in.
  const float setupLoadStart = engine::Time::CurrentTime() + engine::HeadlessPlatform::kFrameSeconds;

  // The headless engine has the setup scene loaded within two frames; the bar shows it full.
  _flow.platform.RunFrames(4);
  EXPECT_FLOAT_EQ(BarScaleX(), 1.0f);
  // The bar is already full, yet the setup scene is held back until the minimum time has passed.
  EXPECT_FALSE(Loaded(SceneBuildIndex::SetupScene));

  // The negative value means "not activated yet" and keeps the loop going; the limit of 300 frames
  // ends it if the setup scene never comes.
  float activatedAt = -1.0f;
  for (int frame = 0; frame < 300 && activatedAt < 0.0f; ++frame) {
    _flow.platform.RunFrame();
    if (Loaded(SceneBuildIndex::SetupScene)) {
      activatedAt = engine::Time::CurrentTime();
    } else {
      // Until the switch, every frame must still show the loading scene with a full bar, so
      // neither a gap between scenes nor a bar that falls back goes unnoticed.
      ASSERT_TRUE(Loaded(SceneBuildIndex::LoadingScene));
      EXPECT_FLOAT_EQ(BarScaleX(), 1.0f) << "at " << engine::Time::CurrentTime();
    }
  }
  ASSERT_GT(activatedAt, 0.0f);
  // The small allowance covers rounding in the summed frame times. The upper bound below gives two
  // frames for the activation itself.
  EXPECT_GE(activatedAt - setupLoadStart, BootManager::kMinimumLoadingSeconds - 1e-4f);
  EXPECT_LE(activatedAt - setupLoadStart,
            BootManager::kMinimumLoadingSeconds + 2.0f * engine::HeadlessPlatform::kFrameSeconds);
  EXPECT_FALSE(Loaded(SceneBuildIndex::BootScene)) << "the setup scene replaces boot and loading";
  EXPECT_FALSE(Loaded(SceneBuildIndex::LoadingScene));
}

TEST_F(BootSceneTest, TheLoadingLogoIsDrawnWithItsBlueOutline) {
  Flow::Boot();
  ASSERT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::LoadingScene); }, 10));
  _flow.platform.RunFrame();
  const engine::TextRunDraw* logo = _flow.platform.Device().FindText("BARRIER DUEL");
  ASSERT_NE(logo, nullptr);
  EXPECT_GT(logo->outlineWidth, 0.0f);
  // Only blue against red is compared, so the exact shade can change without breaking the test.
  EXPECT_GT(logo->outlineColor.b, logo->outlineColor.r);
}

TEST_F(BootSceneTest, TheMinimumIsGameTimeNotAFrameCount) {
  constexpr float kLongFrame = 0.25f;
  Flow::Boot();
  int frames = 0;
  // At 0.25 s a frame, 2.0 s takes 8 frames. A wait counted as 120 frames would run into the limit
  // of 100 and fail the assertion after the loop.
  while (!Loaded(SceneBuildIndex::SetupScene) && frames < 100) {
    _flow.platform.RunFrame(kLongFrame);
    ++frames;
  }
  ASSERT_TRUE(Loaded(SceneBuildIndex::SetupScene));
  // Two frames to bring the loading scene in, one to start the setup load, eight for 2.0 s.
  EXPECT_GE(frames, 2 + 8);
  EXPECT_LE(frames, 2 + 8 + 2);
}

TEST_F(BootSceneTest, TheBootRootOutlivesEverySceneChange) {
  Flow::Boot();
  _flow.platform.RunFrame();
  AudioManager* audio = AudioManager::Instance();
  Vibration* vibration = Vibration::Instance();
  SceneTransitionManager* transition = SceneTransitionManager::Instance();
  // The null checks matter for the comparisons after the title is reached: two null pointers would
  // compare equal and hide a missing service.
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(vibration, nullptr);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(static_cast<int>(audio->SeAudioSources().size()), kSeAudioSourceCount);

  // Going on to the title passes through several scene changes; equal pointers afterwards mean
  // that the services were carried along and not built again.
  ASSERT_TRUE(_flow.RunToTitle());
  EXPECT_EQ(AudioManager::Instance(), audio);
  EXPECT_EQ(Vibration::Instance(), vibration);
  EXPECT_EQ(SceneTransitionManager::Instance(), transition);
  EXPECT_FALSE(transition->IsLoading());
  EXPECT_EQ(engine::FindObjectsOfType<BootManager>().size(), 0u) << "the boot manager itself goes with its scene";
}

TEST_F(BootSceneTest, WithoutALoadingManagerTheSetupSceneStillTakesOver) {
  // Uses the real loading scene's index with a builder that creates nothing, so there is no
  // LoadingManager to receive the progress and the boot sequence has to finish without one.
  engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::LoadingScene), "EmptyLoading", [] {});
  Flow::Boot();
  EXPECT_TRUE(_flow.platform.RunUntil([] { return Loaded(SceneBuildIndex::SetupScene); }, 200));
}

TEST_F(BootSceneTest, OnceBootedASecondFingerIsIgnoredWhileTheFirstIsDown) {
  ASSERT_TRUE(_flow.RunToTitle());
  // This finger has id 1, while the flow's own touch is finger 0.
  engine::ScriptedTouch second(_flow.platform.GetEngine(), 1);
  _flow.touch.Down({20.0f, 20.0f});
  second.Down({300.0f, 300.0f});
  EXPECT_EQ(engine::Input::TouchCount(), 1);
  // The touch that stays is the one that came first; the second press neither replaces it nor adds
  // to the count.
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
  second.Up();
  _flow.touch.Up();
  // Both fingers are up and a frame passes before the second one presses again, this time alone.
  _flow.platform.RunFrame();
  second.Down({300.0f, 300.0f});
  EXPECT_EQ(engine::Input::TouchCount(), 1) << "alone, the same finger is taken";
  // The index counts current touches while fingerId names the finger, so index 0 now holds finger
  // 1.
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 1);
}

struct ProgressCase {
  float progress;
};

class LoadingManagerProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LoadingManagerProgressTest, TheFillIsStretchedHorizontallyByTheProgress) {
  engine::HeadlessPlatform platform;
  engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::LoadingScene), "LoadingScene",
                                      BuildLoadingScene);
  engine::SceneManager::LoadScene(static_cast<int>(SceneBuildIndex::LoadingScene));
  // The requested scene is built when the frame runs, so the manager can only be looked up after
  // it.
  platform.RunFrame();
  LoadingManager* manager = engine::FindFirstObjectOfType<LoadingManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FLOAT_EQ(BarScaleX(), 0.0f) << "empty before the first report";
  manager->UpdateProgress(GetParam().progress);
  const engine::Vector3 scale = engine::GameObject::Find("ProgressFill")->GetTransform()->LocalScale();
  // Only x follows the progress: 0.45 must give a scale of (0.45, 1, 0), with y and z the same for
  // every case.
  EXPECT_FLOAT_EQ(scale.x, GetParam().progress);
  EXPECT_FLOAT_EQ(scale.y, 1.0f);
  EXPECT_FLOAT_EQ(scale.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Progress, LoadingManagerProgressTest,
                         ::testing::Values(ProgressCase{0.0f}, ProgressCase{0.45f}, ProgressCase{0.9f},
                                           ProgressCase{1.0f}),
                         [](const auto& testCase) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so a value such as 0.45 cannot be used as it stands.
                           return testing_support::CaseName("Progress", testCase.param.progress);
                         });

}  // namespace
