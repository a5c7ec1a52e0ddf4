/*
 * Checks how an Animator turns time into property values on a real GameObject. A clip maps seconds
 * to values through keyframes; the animator picks the clip by state name, moves its time on
 * through Play, Advance or the engine's Step, and writes the samples to the sprite's alpha, the
 * transform's scale or a callback. The tests read those targets next to the normalized time, which
 * counts clip lengths and goes on past 1.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(AnimatorHash, IsStableFnv1a) {
  // Reference values of 32-bit FNV-1a.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  // This value is above the largest int, so the hash comes out negative; the cast compares the
  // same 32 bits.
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
  EXPECT_NE(Animator::StringToHash("In"), Animator::StringToHash("Out"));
}

TEST(AnimationClip, EvaluatesLinearlyAndHoldsEnds) {
  // Rises to 10 at one second and falls back to 0 at two, so 0.25 gives 2.5 and 1.5 gives 5. Times
  // -1 and 3 lie outside and take the nearest end value.
  const std::vector<Keyframe> keys{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}};
  struct Case {
    float time, value;
  };
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10}, Case{1.5f, 5}, Case{3, 0}}) {
    EXPECT_FLOAT_EQ(AnimationClip::Evaluate(keys, c.time), c.value) << c.time;
  }
  // A curve without keys gives 0 instead of reading a first key that is not there.
  EXPECT_FLOAT_EQ(AnimationClip::Evaluate({}, 1.0f), 0.0f);
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("fade");
    sprite = &object->AddComponent<SpriteRenderer>(Sprite::Rect());
    animator = &object->AddComponent<Animator>();
    AnimationClip in(0.5f, false);
    // Alpha falls from 1 to 0 over the clip, so until the end it equals 1 minus the normalized
    // time.
    in.AddCurve(AnimatedProperty::Alpha, {{0.0f, 1.0f}, {0.5f, 0.0f}});
    AnimationClip pulse(1.0f, true);
    pulse.AddCurve(AnimatedProperty::LocalScale, {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}});
    // The callback writes into the fixture, which makes the sampled value visible without a
    // component.
    pulse.AddCustomCurve([this](GameObject&, float v) { custom = v; }, {{0.0f, 0.0f}, {1.0f, 100.0f}});
    animator->AddState("In", in);
    animator->AddState("Pulse", pulse);
  }

  // As a member, the engine exists before SetUp creates the first object.
  Engine engine;
  GameObject* object = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
  // Lies outside the curve's range of 0 to 100, so a callback that never ran would show.
  float custom = -1;
};

TEST_F(AnimatorTest, DefaultStateIsFirstAdded) {
  const auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.ShortNameHash(), Animator::StringToHash("In"));
  // The full path puts the layer name before the state name, so the two hashes differ for the same
  // state.
  EXPECT_EQ(info.FullPathHash(), Animator::StringToHash("Base Layer.In"));
  EXPECT_TRUE(info.IsName("In"));
  EXPECT_FLOAT_EQ(info.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, ClampedClipAdvancesInUpdateAndHoldsLastFrame) {
  animator->Play("In", 0, 0.0f);
  // Play samples at once, before any frame has run.
  EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
  engine.Step(kFrame);  // let it start, wherever the core begins updating it
  const float before = animator->GetCurrentAnimatorStateInfo(0).NormalizedTime();
  for (int i = 0; i < 6; ++i) engine.Step(kFrame);
  // 6 frames of a 0.5 s clip: a fifth of it.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), before + 0.2f, 1e-4f);
  EXPECT_NEAR(sprite->Alpha(), 1.0f - (before + 0.2f), 1e-4f);
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  // 30 more frames add 0.5 s, one whole clip: the normalized time passes 1 while the alpha stays
  // at its last key.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndNormalizedTimeCountsLoops) {
  // 1.25 means one full loop plus a quarter: the scale is halfway from 1 to 2 and the custom curve
  // is at 25.
  animator->Play("Pulse", 0, 1.25f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).ShortNameHash(), Animator::StringToHash("Pulse"));
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(custom, 25.0f);
  animator->Advance(0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.75f);
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().y, 1.5f);
  EXPECT_FLOAT_EQ(custom, 75.0f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndInfiniteSpeedEndsTheCycle) {
  animator->Play("In", 0, 0.0f);
  animator->SetSpeed(2.0f);
  // 0.125 s at double speed is 0.25 s, half of the 0.5 s clip.
  animator->Advance(0.125f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 0.5f);

  animator->SetSpeed(1.0f / 0.0f);
  animator->Play("In", 0, 0.0f);
  animator->Advance(kFrame);
  // Infinite speed stops exactly at the end of the clip, so the normalized time stays finite.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
  // A frame of zero time at infinite speed changes nothing (and makes no NaN).
  animator->Advance(0.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesUnlessUnscaled) {
  animator->Play("In", 0, 0.0f);
  engine.Step(kFrame);
  engine.Step(kFrame);
  engine.SetTimeScale(0.0f);
  const float frozen = animator->GetCurrentAnimatorStateInfo(0).NormalizedTime();
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), frozen);
  animator->SetUseUnscaledTime(true);
  engine.Step(0.125f);
  // With unscaled time the step counts although the time scale is still 0: 0.125 s of a 0.5 s clip
  // adds 0.25.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), frozen + 0.25f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsCurrent) {
  LogCapture capture;
  animator->Play("Pulse", 0, 0.5f);
  animator->Play("Missing", 0, 0.0f);
  // The state exists but the layer does not, which gives the second of the two warnings counted
  // below.
  animator->Play("In", 3, 0.0f);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Missing"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pulse"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 0.5f);
  // Asking for an unknown layer gives an empty result with hash 0.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(5).ShortNameHash(), 0);
}

TEST_F(AnimatorTest, AlphaReachesARendererAddedAfterTheFirstSamples) {
  GameObject* label = GameObject::Create("label");
  auto& late = label->AddComponent<Animator>();
  AnimationClip out(1.0f, false);
  out.AddCurve(AnimatedProperty::Alpha, {{0.0f, 0.0f}, {1.0f, 1.0f}});
  late.AddState("Out", out);
  // Samples alpha while the object has no renderer. This must do no harm, and the failed search
  // must not be remembered, or the sprite added next would never receive its value.
  late.Play("Out", 0, 0.5f);
  auto& lateSprite = label->AddComponent<SpriteRenderer>(Sprite::Rect());
  late.Play("Out", 0, 0.25f);
  EXPECT_FLOAT_EQ(lateSprite.Alpha(), 0.25f);
}

}  // namespace
}  // namespace engine
