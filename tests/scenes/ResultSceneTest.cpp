/*
 * Drives the result scene on a headless platform, frame by frame, from the hand-over that opens it
 * to the return to the title. The fixture registers the real scene builder beside a stub title and
 * puts the transition manager on a root object that outlives scene changes. Tests request a load,
 * run frames until a condition holds, then read the cover's alpha, the drawn text, the log or the
 * title counter. Nothing advances between calls unless frames are run, so a check placed before a
 * run sees the state the last frame left.
 */
#include "content/ResultScene.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/SceneBuildIndex.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/ResultManager.h"
#include "scenes/ResultSceneArgument.h"
#include "scenes/ResultTransition.h"
#include "scenes/SceneTransitionManager.h"

namespace {

using engine::LogLevel;

// At namespace scope because the stub title is made inside a scene builder that has no access to
// the fixture. It outlives a single test, so SetUp has to zero it.
int gTitleInitializeCount = 0;

// The title scene as far as this test needs it: an entry that counts its hand-overs.
class TitleEntry : public SceneTransitionBase {
 public:
  void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) override {
    (void)argumentBase;
    ++gTitleInitializeCount;
  }
};

class ResultSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTitleInitializeCount = 0;
    engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::ResultScene), "ResultScene",
                                        BuildResultScene);
    engine::SceneManager::RegisterScene(static_cast<int>(SceneBuildIndex::TitleScene), "TitleScene",
                                        [] { engine::GameObject::Create("TitleEntry")->AddComponent<TitleEntry>(); });
    // The manager must survive the scene it replaces, since it still has to find the new scene's
    // entry after the old objects are gone. That is why its object is marked before any load.
    engine::GameObject* root = engine::GameObject::Create("DontDestroy");
    engine::DontDestroyOnLoad(root);
    _transition = &root->AddComponent<SceneTransitionManager>();
  }

  // Static, like CoverAlpha, so that the captureless lambdas passed to RunUntil can call it.
  static bool Loaded(SceneBuildIndex index) {
    return engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(index)).IsLoaded();
  }
  static float CoverAlpha() {
    return engine::GameObject::Find("FadeImage")->GetComponent<engine::Image>()->GetColor().a;
  }
  // Press and release each get a frame of their own, so the UI sees a pointer go down and then up
  // at one spot. Two frames have therefore passed when this returns, and a fade started by the
  // click may already be moving.
  void Tap(engine::Vector2 position) {
    engine::Input::FeedPointer(0, true, position);
    _platform.RunFrame();
    engine::Input::FeedPointer(0, false, position);
    _platform.RunFrame();
  }
  engine::Vector2 ReturnButtonCenter() {
    engine::Button* button = FindResultReturnButton();
    return button->GetGameObject()->GetComponent<engine::RectTransform>()->WorldBounds().center;
  }
  // Leaves the scene loaded and the cover at zero, the state in which the button can be tapped.
  // The assertions end only this helper when they fail, not the test that called it.
  void OpenResultScene() {
    _transition->Load(SceneBuildIndex::ResultScene, std::make_shared<ResultSceneArgument>());
    ASSERT_TRUE(_platform.RunUntil([] { return Loaded(SceneBuildIndex::ResultScene); }, 5));
    ASSERT_TRUE(_platform.RunUntil([] { return CoverAlpha() == 0.0f; }, 20));
  }

  engine::HeadlessPlatform _platform;
  SceneTransitionManager* _transition = nullptr;
};

TEST_F(ResultSceneTest, TheSceneOpensCoveredAndFadesInOverAFifthOfASecond) {
  _transition->Load(SceneBuildIndex::ResultScene, std::make_shared<ResultSceneArgument>());
  ASSERT_TRUE(_platform.RunUntil([] { return Loaded(SceneBuildIndex::ResultScene); }, 5));
  // The hand-over is already complete in the frame where the scene first counts as loaded.
  EXPECT_FALSE(_transition->IsLoading());
  EXPECT_NE(dynamic_cast<ResultTransition*>(_transition->CurrentSceneTransition()), nullptr);
  ASSERT_NE(ResultManager::Instance(), nullptr);
  ASSERT_NE(FindResultReturnButton(), nullptr);
  ASSERT_NE(engine::Camera::Main(), nullptr);

  EXPECT_GT(CoverAlpha(), 0.9f);
  // At 60 frames a second the 0.2 s fade takes 12 frames, so six frames bring alpha to roughly
  // 0.5. The remaining six fit in the 8-frame wait below, with two to spare.
  _platform.RunFrames(6);
  EXPECT_GT(CoverAlpha(), 0.3f);
  EXPECT_LT(CoverAlpha(), 0.7f);
  EXPECT_TRUE(_platform.RunUntil([] { return CoverAlpha() == 0.0f; }, 8));
}

TEST_F(ResultSceneTest, TheScreenShowsItsHeadingAndReturnButtonAndItsCameraFollowsTheWindow) {
  OpenResultScene();
  _platform.RunFrame();
  EXPECT_NE(_platform.Device().FindText("RESULT"), nullptr);
  EXPECT_NE(_platform.Device().FindText("TITLE"), nullptr);
  // The visible width is what stays fixed: 5.85 / (2340 / 1080) = 2.7 for the half width, and 2.7
  // * 16 / 9 = 4.8 for a 9:16 window. A taller window therefore shows more height.
  EXPECT_NEAR(engine::Camera::Main()->OrthographicSize(), 4.8f, 1e-4f);
  _platform.SetScreenSize(1080, 2340);
  _platform.RunFrame();
  EXPECT_NEAR(engine::Camera::Main()->OrthographicSize(), 5.85f, 1e-4f);
}

TEST_F(ResultSceneTest, TheHeadingIsDrawnWithItsBlueOutline) {
  OpenResultScene();
  _platform.RunFrame();
  const engine::TextRunDraw* heading = _platform.Device().FindText("RESULT");
  ASSERT_NE(heading, nullptr);
  EXPECT_GT(heading->outlineWidth, 0.0f);
  // Compares channels instead of an exact colour, so the shade may change as long as blue
  // outweighs red.
  EXPECT_GT(heading->outlineColor.b, heading->outlineColor.r);
}

TEST_F(ResultSceneTest, WithNoArgumentTheEntryReportsItAndTheSceneStillOpens) {
  // Capturing starts before the load because the entry reports the bad argument during the
  // hand-over.
  engine::LogCapture log;
  _transition->Load(SceneBuildIndex::ResultScene, nullptr);
  ASSERT_TRUE(_platform.RunUntil([] { return Loaded(SceneBuildIndex::ResultScene); }, 5));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ResultSceneArgument is different arg"));
  EXPECT_TRUE(_platform.RunUntil([] { return CoverAlpha() == 0.0f; }, 20));
}

TEST_F(ResultSceneTest, TheReturnButtonFadesOutThenLoadsTheTitleThroughTheTransitionManager) {
  OpenResultScene();
  Tap(ReturnButtonCenter());
  // Only the two frames of the tap have run, far fewer than the fade needs, so the old scene must
  // still be there with its cover partly opaque.
  EXPECT_EQ(gTitleInitializeCount, 0) << "the title waits for the fade out";
  EXPECT_TRUE(Loaded(SceneBuildIndex::ResultScene));
  EXPECT_GT(CoverAlpha(), 0.0f);

  ASSERT_TRUE(_platform.RunUntil([] { return gTitleInitializeCount > 0; }, 30));
  EXPECT_EQ(gTitleInitializeCount, 1);
  EXPECT_TRUE(Loaded(SceneBuildIndex::TitleScene));
  EXPECT_FALSE(Loaded(SceneBuildIndex::ResultScene)) << "the title replaces the result scene";
  EXPECT_FALSE(_transition->IsLoading());
  EXPECT_NE(dynamic_cast<TitleEntry*>(_transition->CurrentSceneTransition()), nullptr);
}

TEST_F(ResultSceneTest, TheCoverCatchesTapsUntilTheSceneHasFadedIn) {
  _transition->Load(SceneBuildIndex::ResultScene, std::make_shared<ResultSceneArgument>());
  ASSERT_TRUE(_platform.RunUntil([] { return Loaded(SceneBuildIndex::ResultScene); }, 5));
  Tap(ReturnButtonCenter());
  // Sixty frames are a full second, ample for a fade-in, a fade-out and a load. A tap that had got
  // through would have reached the title by now, so a zero count means it was swallowed and not
  // merely late.
  _platform.RunFrames(60);
  EXPECT_EQ(gTitleInitializeCount, 0);
  EXPECT_TRUE(Loaded(SceneBuildIndex::ResultScene));
  EXPECT_EQ(CoverAlpha(), 0.0f);
}

TEST_F(ResultSceneTest, ASecondReturnWhileTheTitleLoadsIsRefusedByTheTransitionManager) {
  OpenResultScene();
  ResultManager* manager = ResultManager::Instance();
  engine::LogCapture log;
  // The handler is called directly, which bypasses the cover that would stop a second tap. Both
  // requests thus get as far as the manager, and its own guard is what is tested.
  manager->OnClickGoTitleButton();
  manager->OnClickGoTitleButton();
  ASSERT_TRUE(_platform.RunUntil([] { return gTitleInitializeCount > 0; }, 30));
  // Extra frames give a wrongly accepted second load time to raise the count above one.
  _platform.RunFrames(5);
  EXPECT_EQ(gTitleInitializeCount, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already loading"));
}

}  // namespace
