/*
 * Checks the full-screen cover that hides scene changes, and the wait that its fades rely on. The
 * fixture builds the real fade content and starts fades as routines on a separate host object; the
 * tests then run frames of a sixtieth of a second and read the animator's state and the cover's
 * colour. A fade out ends opaque and a fade in ends clear, which also decides whether the cover
 * stops touches. The second fixture tests WaitForAnimation alone on an animator with two plain
 * states.
 */
#include "ui/FadeManager.h"

#include <gtest/gtest.h>

#include "content/FadeContent.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/IRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/WaitForAnimation.h"

namespace {

// An empty component to run routines on. It lives apart from the cover, so destroying the cover
// does not by itself stop the routine.
class RoutineHost : public engine::Component {};

class FadeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildFadeContent(nullptr);
    _cover = engine::GameObject::Find("FadeImage");
    // Stops the set-up here, since the lines below go through the pointer.
    ASSERT_NE(_cover, nullptr);
    _image = _cover->GetComponent<engine::Image>();
    _animator = _cover->GetComponent<engine::Animator>();
    _host = &engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
  }

  // Starts a fade and returns at once; the frames the test runs afterwards carry it forward. True
  // uncovers the screen, false covers it.
  engine::RoutineHandle Fade(bool isFadeIn, engine::Color color, float sec) {
    return engine::StartRoutine(*_host, FadeManager::Instance()->PlayFadeAnimationRoutine(isFadeIn, color, sec));
  }
  float CoverAlpha() const { return _image->GetColor().a; }
  // Runs from 0 to 1 over one play of the state, whatever the fade's length in seconds.
  float NormalizedTime() const { return _animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(); }
  bool InState(const char* name) const { return _animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

  engine::HeadlessPlatform _platform;
  engine::GameObject* _cover = nullptr;
  engine::Image* _image = nullptr;
  engine::Animator* _animator = nullptr;
  RoutineHost* _host = nullptr;
};

TEST_F(FadeManagerTest, TheCoverStartsOpaqueWithItsAnimatorOff) {
  ASSERT_NE(FadeManager::Instance(), nullptr);
  EXPECT_EQ(FadeManager::Instance()->GetGameObject(), _cover);
  EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
  EXPECT_FALSE(_animator->Enabled());
  EXPECT_TRUE(_animator->HasState("In"));
  EXPECT_TRUE(_animator->HasState("Out"));
  _platform.RunFrames(3);
  // With the animator off nothing drives the alpha, so the cover stays opaque until a fade is
  // asked for.
  EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
}

// A fade of `sec` lasts sec seconds (the clips are 1 s at speed 1), ends at normalized time 1
// and leaves the screen covered ("Out") or uncovered ("In") in the colour asked for.
struct FadeCase {
  bool isFadeIn;
  float sec;
  float endAlpha;
  // One frame short of the fade's length: 0.2 s is 12 frames, so 11; 0.5 s is 30, so 29. A fade of
  // no length has 0.
  int minFrames;  //!< frames the routine is still running after
  // A little beyond the length, for the frames in which the routine notices the end.
  int maxFrames;  //!< frames by which it has ended
};

TEST_F(FadeManagerTest, FadesPlayThroughAndCoverOrUncover) {
  const FadeCase cases[] = {
      {false, 0.2f, 1.0f, 11, 14}, {true, 0.2f, 0.0f, 11, 14}, {false, 0.5f, 1.0f, 29, 32},
      {true, 0.0f, 0.0f, 0, 2},    {false, 0.0f, 1.0f, 0, 2},
  };
  // Neither white nor black, so a colour left at some default would show up in the checks on red
  // and blue.
  const engine::Color grey{0.2f, 0.3f, 0.4f, 1.0f};
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.isFadeIn ? "In " : "Out ") << c.sec);
    engine::RoutineHandle fade = Fade(c.isFadeIn, grey, c.sec);
    EXPECT_TRUE(InState(c.isFadeIn ? "In" : "Out"));
    EXPECT_TRUE(_animator->Enabled());
    // The first case shows this best: the cover was opaque, yet a fade out has to begin at 0.
    EXPECT_FLOAT_EQ(CoverAlpha(), c.isFadeIn ? 1.0f : 0.0f) << "the state starts from its beginning";
    EXPECT_TRUE(fade.IsRunning());
    _platform.RunFrames(c.minFrames);
    // A fade of no length has not run a frame yet, so there is no half-way state to look at.
    if (c.minFrames > 0) {
      EXPECT_TRUE(fade.IsRunning());
      EXPECT_LT(NormalizedTime(), 1.0f);
    }
    // Only the remaining frames are allowed: 14 - 11 = 3 for the 0.2 s fades.
    const int left = c.maxFrames - c.minFrames;
    EXPECT_TRUE(_platform.RunUntil([fade] { return !fade.IsRunning(); }, left));
    EXPECT_GE(NormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(CoverAlpha(), c.endAlpha);
    EXPECT_FLOAT_EQ(_image->GetColor().r, grey.r);
    EXPECT_FLOAT_EQ(_image->GetColor().b, grey.b);
  }
}

TEST_F(FadeManagerTest, HalfWayThroughAFadeOutTheCoverIsHalfShown) {
  Fade(false, engine::Color::White(), 0.2f);
  _platform.RunFrames(6);  // 0.1 s: the animator advances from the first frame on
  // 6 of 12 frames, and the alpha follows the time in a straight line.
  EXPECT_NEAR(NormalizedTime(), 0.5f, 1e-3f);
  EXPECT_NEAR(CoverAlpha(), 0.5f, 1e-3f);
}

TEST_F(FadeManagerTest, AClearCoverLetsTouchesThroughAndAShownOneBlocksThem) {
  EXPECT_TRUE(_image->RaycastTarget());
  // Clears the cover as fast as possible; what matters here is the end state, not the fade.
  engine::RoutineHandle in = Fade(true, engine::Color::White(), 0.0f);
  ASSERT_TRUE(_platform.RunUntil([in] { return !in.IsRunning(); }, 3));
  EXPECT_FALSE(_image->RaycastTarget());
  Fade(false, engine::Color::White(), 0.2f);
  _platform.RunFrames(3);
  // Just 3 of 12 frames in, the cover is still faint but already has to catch touches.
  EXPECT_TRUE(_image->RaycastTarget());
}

// The routine runs on the manager itself, so destroying the root object above the cover takes its
// host away. The fade had most of its second left and cannot have ended by itself.
TEST_F(FadeManagerTest, AFadeOnTheManagerEndsWhenItsSceneObjectGoes) {
  FadeManager* manager = FadeManager::Instance();
  engine::RoutineHandle fade =
      engine::StartRoutine(*manager, manager->PlayFadeAnimationRoutine(false, engine::Color::White(), 1.0f));
  _platform.RunFrames(5);
  engine::Destroy(_cover->GetTransform()->Parent()->GetGameObject());
  _platform.RunFrame();
  EXPECT_FALSE(fade.IsRunning());
}

// Here the host survives and only the cover goes, so the wait itself has to notice that its
// animator no longer exists; otherwise the routine would never end.
TEST_F(FadeManagerTest, AWaitOnACoverDestroyedMidFadeEnds) {
  engine::RoutineHandle fade = Fade(false, engine::Color::White(), 1.0f);
  _platform.RunFrames(5);
  engine::Destroy(_cover);
  _platform.RunFrames(2);
  EXPECT_FALSE(fade.IsRunning());
}

TEST_F(FadeManagerTest, ACoveredScreenIsDrawnOverEverythingEdgeToEdge) {
  // A screen built after the cover, so only the sorting order puts the cover on top.
  engine::GameObject* screen = engine::CreateUiObject("Screen", nullptr);
  screen->AddComponent<engine::Canvas>().SetSortingOrder(40);
  engine::CreateUiObject("Panel", screen->GetTransform())->AddComponent<engine::Image>();
  // The second shape is taller than the first, so a cover of fixed size would leave a gap.
  for (const auto& size : {engine::Vector2{540.0f, 960.0f}, engine::Vector2{1080.0f, 2340.0f}}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    _platform.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    engine::RoutineHandle out = Fade(false, engine::Color::White(), 0.0f);
    ASSERT_TRUE(_platform.RunUntil([out] { return !out.IsRunning(); }, 3));
    // One more frame, so that the shapes read below were drawn with the finished fade.
    _platform.RunFrame();
    const auto& shapes = _platform.Device().Shapes();
    ASSERT_FALSE(shapes.empty());
    // Shapes are listed in drawing order, so the last one lies on top.
    const engine::ShapeDraw& top = shapes.back();
    EXPECT_EQ(top.name, "FadeImage");
    EXPECT_FLOAT_EQ(top.color.a, 1.0f);
    EXPECT_NEAR(top.size.x, size.x, 0.5f);
    EXPECT_NEAR(top.size.y, size.y, 0.5f);
    EXPECT_NEAR(top.center.x, size.x * 0.5f, 0.5f);
    EXPECT_NEAR(top.center.y, size.y * 0.5f, 0.5f);

    engine::RoutineHandle in = Fade(true, engine::Color::White(), 0.0f);
    ASSERT_TRUE(_platform.RunUntil([in] { return !in.IsRunning(); }, 3));
    _platform.RunFrame();
    const engine::ShapeDraw* cover = _platform.Device().FindShape("FadeImage");
    // Either way of hiding it will do: not drawn at all, or drawn fully transparent.
    EXPECT_TRUE(cover == nullptr || cover->color.a == 0.0f) << "an uncovered screen shows nothing of the cover";
  }
}

// An animator with a one-second state that plays once and a half-second state that loops. No fade
// content is needed, so a failure here points at the wait and not at the cover.
class WaitForAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* object = engine::GameObject::Create("Animated");
    _animator = &object->AddComponent<engine::Animator>();
    _animator->AddState("Idle", engine::AnimationClip(1.0f, false));
    _animator->AddState("Loop", engine::AnimationClip(0.5f, true));
    _platform.RunFrame();
  }
  engine::HeadlessPlatform _platform;
  engine::Animator* _animator = nullptr;
};

// A looping state never finishes, so the wait must go by the normalized time reaching 1. Half a
// second is 30 frames: still waiting after 28, done within 3 more.
TEST_F(WaitForAnimationTest, KeepsWaitingUntilTheStatePlayedOnceEvenWhenItLoops) {
  _animator->Play("Loop");
  WaitForAnimation wait(*_animator, 0);
  EXPECT_TRUE(wait.keepWaiting());
  _platform.RunFrames(28);
  EXPECT_TRUE(wait.keepWaiting());
  EXPECT_TRUE(_platform.RunUntil([&wait] { return !wait.keepWaiting(); }, 3));
  // Still the same state, so it was the time that ended the wait and not a change of state.
  EXPECT_TRUE(_animator->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
  EXPECT_GE(_animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.0f);
  // The answer stays the same when asked again, though the loop plays on.
  EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(WaitForAnimationTest, EndsWhenTheAnimatorMovesToAnotherState) {
  _animator->Play("Idle");
  WaitForAnimation wait(*_animator, 0);
  _platform.RunFrames(3);
  EXPECT_TRUE(wait.keepWaiting());
  _animator->Play("Loop");
  // No frame runs after Play: the change of state alone ends the wait, long before Idle's 60
  // frames are over.
  EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(WaitForAnimationTest, InitSetsTheWatchedStateDirectly) {
  _animator->Play("Idle");
  WaitForAnimation wait;
  // Names Loop while Idle is playing. The hash is taken over the full path, layer name included.
  wait.Init(*_animator, 0, engine::Animator::StringToHash("Base Layer.Loop"));
  EXPECT_FALSE(wait.keepWaiting()) << "the current state is not the one named";
  // The same object can be set up again; with the hash of the state now playing it waits as usual.
  wait.Init(*_animator, 0, _animator->GetCurrentAnimatorStateInfo(0).FullPathHash());
  EXPECT_TRUE(wait.keepWaiting());
}

}  // namespace
