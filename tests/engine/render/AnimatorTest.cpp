/*
 * Checks how an animator turns clip curves into property values over time. Hashing and curve
 * evaluation are tested without any objects; the other tests build a GameObject with an Animator
 * and read back what it wrote. Play sets the normalized time and samples at once, Advance moves
 * the animator directly by a number of seconds, and engine.Step reaches it through the frame loop
 * and time scale. The parameterised suite covers clips that have ended while something else writes
 * the same property.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/ParamName.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(AnimatorHash, IsStableFnv1a) {
  // Reference values of 32-bit FNV-1a.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  // FNV-1a XORs the byte in before multiplying, unlike FNV-1, so this value tells the two apart.
  // The hash is returned as a signed int, hence the cast, which makes this one negative.
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
  EXPECT_NE(Animator::StringToHash("In"), Animator::StringToHash("Out"));
}

TEST(AnimationClip, EvaluatesLinearlyAndHoldsEnds) {
  // Time 0.25 lies a quarter of the way from 0 to 10 and gives 2.5; 1.5 lies halfway back down and
  // gives 5. Times -1 and 3 are outside the keys and take the nearest end value.
  const std::vector<Keyframe> keys{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}};
  struct Case {
    float time, value;
  };
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10}, Case{1.5f, 5}, Case{3, 0}}) {
    EXPECT_FLOAT_EQ(AnimationClip::Evaluate(keys, c.time), c.value) << c.time;
  }
  // A curve without keys evaluates to 0 instead of reading a first key.
  EXPECT_FLOAT_EQ(AnimationClip::Evaluate({}, 1.0f), 0.0f);
}

// Sets up one sprite object with two states: "In" fades alpha from 1 to 0 over half a second and
// then holds, while "Pulse" loops each second, scaling up and back and feeding a custom setter.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("fade");
    sprite = &object->AddComponent<SpriteRenderer>(Sprite::Rect());
    animator = &object->AddComponent<Animator>();
    AnimationClip in(0.5f, false);
    in.AddCurve(AnimatedProperty::Alpha, {{0.0f, 1.0f}, {0.5f, 0.0f}});
    AnimationClip pulse(1.0f, true);
    pulse.AddCurve(AnimatedProperty::LocalScale, {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}});
    // The custom curve rises steadily over the loop, so its value shows the phase directly, while
    // the scale passes through the same values on the way up and down.
    pulse.AddCustomCurve([this](GameObject&, float v) { custom = v; }, {{0.0f, 0.0f}, {1.0f, 100.0f}});
    // "In" must be added first, because the first state added becomes the default.
    animator->AddState("In", in);
    animator->AddState("Pulse", pulse);
  }

  // Built with the fixture, so the engine exists before SetUp creates objects.
  Engine engine;
  GameObject* object = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
  // Starts outside the curve's range of 0 to 100, so a missing write cannot pass for a sampled
  // value.
  float custom = -1;
};

// No Play is called here: the default state is current at time 0 as soon as it has been added. The
// short hash covers the state name alone, the full path hash the name with its layer prefix.
TEST_F(AnimatorTest, DefaultStateIsFirstAdded) {
  const auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.ShortNameHash(), Animator::StringToHash("In"));
  EXPECT_EQ(info.FullPathHash(), Animator::StringToHash("Base Layer.In"));
  EXPECT_TRUE(info.IsName("In"));
  EXPECT_FLOAT_EQ(info.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, ClampedClipAdvancesInUpdateAndHoldsLastFrame) {
  animator->Play("In", 0, 0.0f);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
  engine.Step(kFrame);  // let it start, wherever the core begins updating it
  // Measured rather than assumed, so the test does not depend on whether the first step already
  // advanced the animator.
  const float before = animator->GetCurrentAnimatorStateInfo(0).NormalizedTime();
  for (int i = 0; i < 6; ++i) engine.Step(kFrame);
  // 6 frames of a 0.5 s clip: a fifth of it.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), before + 0.2f, 1e-4f);
  // Alpha falls from 1 to 0 across the clip, so it equals one minus the normalized time.
  EXPECT_NEAR(sprite->Alpha(), 1.0f - (before + 0.2f), 1e-4f);
  // Thirty more frames last as long as the whole clip, so it has surely ended. Normalized time
  // runs on past 1 while the sampled value stays at the last key.
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndNormalizedTimeCountsLoops) {
  // 1.25 means one full loop and a quarter of the next. At phase 0.25 the scale is halfway from 1
  // to 2, giving 1.5, and the custom value is 25, both written without an update.
  animator->Play("Pulse", 0, 1.25f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).ShortNameHash(), Animator::StringToHash("Pulse"));
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(custom, 25.0f);
  // Half of the one-second clip takes the time to 1.75. The scale is now halfway down from 2 to 1,
  // again 1.5, and only the custom value of 75 shows the other phase.
  animator->Advance(0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.75f);
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().y, 1.5f);
  EXPECT_FLOAT_EQ(custom, 75.0f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndInfiniteSpeedEndsTheCycle) {
  animator->Play("In", 0, 0.0f);
  animator->SetSpeed(2.0f);
  // 0.125 s at double speed is 0.25 s of a 0.5 s clip, hence 0.5.
  animator->Advance(0.125f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 0.5f);

  // Float division by zero gives infinity under IEEE rules. The next Advance must land on exactly
  // 1, the end of the cycle, and not on an infinite time.
  animator->SetSpeed(1.0f / 0.0f);
  animator->Play("In", 0, 0.0f);
  animator->Advance(kFrame);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
  // A frame of zero time at infinite speed changes nothing (and makes no NaN).
  animator->Advance(0.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.0f);
}

// Guards against a step computed once and reused after one of its inputs has changed.
TEST_F(AnimatorTest, EachUpdateStepsByItsOwnFrameTimeSpeedAndClipLength) {
  // "In" lasts 0.5 s, "Pulse" 1 s; every line changes one of the three.
  struct Step {
    const char* play;  // state switched to first, or nullptr
    float speed;
    float seconds;
    float expected;  // normalized time afterwards
  };
  animator->Play("In", 0, 0.0f);
  // Rows build on each other unless one names a state, which restarts at 0. Each adds seconds *
  // speed / clip length: the fourth adds 0.05 * 2 / 0.5 = 0.2 and goes from 0.5 to 0.7.
  for (const Step& s :
       {Step{nullptr, 1.0f, 0.1f, 0.2f}, Step{nullptr, 1.0f, 0.1f, 0.4f}, Step{nullptr, 1.0f, 0.05f, 0.5f},
        Step{nullptr, 2.0f, 0.05f, 0.7f}, Step{nullptr, 0.5f, 0.05f, 0.75f}, Step{"Pulse", 0.5f, 0.05f, 0.025f},
        Step{nullptr, 0.5f, 0.05f, 0.05f}, Step{"In", 0.5f, 0.05f, 0.05f}}) {
    if (s.play != nullptr) animator->Play(s.play, 0, 0.0f);
    animator->SetSpeed(s.speed);
    animator->Advance(s.seconds);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), s.expected, 1e-5f)
        << (s.play != nullptr ? s.play : "-") << " speed " << s.speed << " seconds " << s.seconds;
  }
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
  // The time scale is still 0, so only the unscaled frame time can move the clip: 0.125 s of 0.5 s
  // adds 0.25.
  engine.Step(0.125f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), frozen + 0.25f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsCurrent) {
  LogCapture capture;
  // "Pulse" is not the default state, so falling back to the default on a bad request would be
  // noticed.
  animator->Play("Pulse", 0, 0.5f);
  animator->Play("Missing", 0, 0.0f);
  // The state exists but layer 3 does not, so this gives the second warning and must not switch
  // layer 0 to "In".
  animator->Play("In", 3, 0.0f);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Missing"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pulse"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 0.5f);
  // Asking about a layer that does not exist returns an info with hash 0.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(5).ShortNameHash(), 0);
}

TEST_F(AnimatorTest, AlphaReachesARendererAddedAfterTheFirstSamples) {
  GameObject* label = GameObject::Create("label");
  auto& late = label->AddComponent<Animator>();
  AnimationClip out(1.0f, false);
  out.AddCurve(AnimatedProperty::Alpha, {{0.0f, 0.0f}, {1.0f, 1.0f}});
  late.AddState("Out", out);
  // This samples alpha while the object has no renderer. If that absence were remembered, the
  // sprite added next would never be written.
  late.Play("Out", 0, 0.5f);
  auto& lateSprite = label->AddComponent<SpriteRenderer>(Sprite::Rect());
  late.Play("Out", 0, 0.25f);
  EXPECT_FLOAT_EQ(lateSprite.Alpha(), 0.25f);
}

// A clamped clip that has ended is sampled at the same time every frame. Whatever else writes
// one of its properties in between, the next update puts the clip's value back, as a fresh
// sample would.
constexpr float kEnd = 0.625f;

// One property and a way to overwrite it. disturb must leave the value that read returns different
// from kEnd, or the test would pass without anything being put back.
struct RestCase {
  std::string name;
  AnimatedProperty property;
  std::function<void(GameObject&)> disturb;
  std::function<float(GameObject&)> read;
};

class AnimatorAtRestTest : public testing::TestWithParam<RestCase> {
 protected:
  Engine engine;
};

TEST_P(AnimatorAtRestTest, PutsItsValueBackAfterAnotherWriter) {
  const RestCase& c = GetParam();
  GameObject* object = GameObject::Create("rest");
  object->AddComponent<SpriteRenderer>(Sprite::Rect());
  auto& animator = object->AddComponent<Animator>();
  AnimationClip clip(0.25f, false);
  // The curve starts well away from kEnd, so a value stuck at the first key fails as well.
  clip.AddCurve(c.property, {{0.0f, 2.0f}, {0.25f, kEnd}});
  // A second curve, so a check that looks at the first one only is caught too.
  if (c.property != AnimatedProperty::LocalPositionY) {
    // Left out when the tested property is LocalPositionY, which would otherwise have two curves
    // writing it.
    clip.AddCurve(AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {0.25f, -1.0f}});
  }
  animator.AddState("Main", std::move(clip));
  animator.Play("Main", 0, 0.0f);
  // 30 frames are 0.5 s, twice the length of the clip.
  for (int i = 0; i < 30; ++i) animator.Advance(kFrame);  // well past the end
  // Makes sure the clip is at rest on its end value before the other writer steps in; otherwise
  // the later checks would prove nothing.
  ASSERT_FLOAT_EQ(c.read(*object), kEnd);

  c.disturb(*object);
  animator.Advance(kFrame);
  EXPECT_FLOAT_EQ(c.read(*object), kEnd);
  // The second curve must hold its own end value too, whichever property was disturbed.
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().y,
                  c.property == AnimatedProperty::LocalPositionY ? kEnd : -1.0f);
  // And it stays put while nothing else writes.
  animator.Advance(kFrame);
  EXPECT_FLOAT_EQ(c.read(*object), kEnd);
}

float SpriteAlpha(GameObject& o) { return o.GetComponent<SpriteRenderer>()->Alpha(); }
// The text's alpha once there is a text; before, the sprite's.
float TextAlpha(GameObject& o) {
  const TextMesh* text = o.GetComponent<TextMesh>();
  return text != nullptr ? text->Alpha() : SpriteAlpha(o);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, AnimatorAtRestTest,
    testing::Values(RestCase{"SpriteAlpha", AnimatedProperty::Alpha,
                             [](GameObject& o) { o.GetComponent<SpriteRenderer>()->SetAlpha(0.3f); }, SpriteAlpha},
                    RestCase{"TextAddedAtRest", AnimatedProperty::Alpha,
                             [](GameObject& o) { o.AddComponent<TextMesh>().SetAlpha(1.0f); }, TextAlpha},
                    RestCase{"TextAlpha", AnimatedProperty::Alpha,
                             [](GameObject& o) {
                               auto& text = o.AddComponent<TextMesh>();
                               // Text and sprite both already hold the end value, so the update
                               // below finds nothing to correct, and only the write after it is
                               // out of place.
                               text.SetAlpha(kEnd);
                               o.GetComponent<SpriteRenderer>()->SetAlpha(kEnd);
                               // Let the animator find the text, then write it behind its back.
                               o.GetComponent<Animator>()->Advance(kFrame);
                               text.SetAlpha(0.0f);
                             },
                             TextAlpha},
                    RestCase{"LocalPositionX", AnimatedProperty::LocalPositionX,
                             [](GameObject& o) {
                               // y keeps the end value of the second curve, so x is the only
                               // difference to detect.
                               o.GetTransform()->SetLocalPosition({4.0f, -1.0f, 0.0f});
                             },
                             [](GameObject& o) { return o.GetTransform()->LocalPosition().x; }},
                    RestCase{"LocalPositionY", AnimatedProperty::LocalPositionY,
                             [](GameObject& o) {
                               // A relative move, from 0.625 to 1.125, checks that changes not
                               // made through the setter are noticed as well.
                               o.GetTransform()->Translate({0.0f, 0.5f, 0.0f});
                             },
                             [](GameObject& o) { return o.GetTransform()->LocalPosition().y; }},
                    RestCase{"LocalScaleX", AnimatedProperty::LocalScaleX,
                             [](GameObject& o) {
                               o.GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
                             },
                             [](GameObject& o) { return o.GetTransform()->LocalScale().x; }},
                    RestCase{"LocalScaleY", AnimatedProperty::LocalScaleY,
                             [](GameObject& o) {
                               o.GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
                             },
                             [](GameObject& o) { return o.GetTransform()->LocalScale().y; }},
                    RestCase{"LocalScaleBothAxesOneChanged", AnimatedProperty::LocalScale,
                             [](GameObject& o) {
                               // x keeps the right value and only y is off, so comparing a single
                               // axis would miss the change.
                               o.GetTransform()->SetLocalScale({kEnd, 3.0f, 1.0f});
                             },
                             [](GameObject& o) { return o.GetTransform()->LocalScale().y; }}),
    testing_support::ByName());

TEST_F(AnimatorTest, CustomCurvesAtRestAreStillWrittenEveryUpdate) {
  // A setter cannot be read back, so nothing tells whether its target was changed.
  GameObject* label = GameObject::Create("label");
  auto& rest = label->AddComponent<Animator>();
  int writes = 0;
  AnimationClip once(0.1f, false);
  once.AddCustomCurve([&writes](GameObject&, float) { ++writes; }, {{0.0f, 0.0f}, {0.1f, 1.0f}});
  rest.AddState("Once", once);
  // Normalized time 2 is past the end of the clip, so it is at rest from the start. Play itself
  // writes once and the three updates write once each, which makes four.
  rest.Play("Once", 0, 2.0f);
  for (int i = 0; i < 3; ++i) rest.Advance(kFrame);
  EXPECT_EQ(writes, 4);
}

}  // namespace
}  // namespace engine
