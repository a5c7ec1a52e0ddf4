// The OS bridge and the Java layer under it: one-time lookups, the effect-based and legacy
// calls by API level, exact JNI signatures, released handles, and the desktop log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VibrationTestSupport.h"
#include "audio/AndroidVibration.h"
#include "audio/java/DesktopJavaEnvironment.h"
#include "audio/java/JavaValue.h"
#include "engine/core/Log.h"
#include "support/ParamName.h"

namespace {

using vibration_testing::CallKind;
using vibration_testing::RecordedBridge;

// Reports each recorded call whose target, name and signature the recording environment could not
// match. It uses EXPECT, so one run lists every mismatch rather than stopping at the first. An
// empty call log passes, so tests pair it with a check on the number of calls.
void ExpectAllResolved(const RecordingJavaEnvironment& java) {
  for (const auto& call : java.Calls()) {
    EXPECT_TRUE(call.resolved) << call.target << "." << call.name << " " << call.signature;
  }
}

// Traces one request through the effect path: a static factory call builds the effect, then an
// instance call on the vibrator plays it. Sizes are asserted with ASSERT first, because indexing
// an empty vector afterwards would be undefined.
TEST(AndroidVibrationTest, Level26MiddleIsCreateOneShotWithLengthAndAmplitudeThenVibrate) {
  RecordedBridge bridge(26);
  AndroidVibration::Instance()->MiddleVibration();
  const auto shots = bridge.OneShots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].target, "android.os.VibrationEffect");
  EXPECT_EQ(shots[0].signature, "(JI)Landroid/os/VibrationEffect;");
  EXPECT_EQ(shots[0].args, (std::vector<JavaValue>{JavaValue::Long(40), JavaValue::Int(40)}));
  const auto vibrates = bridge.Vibrates();
  ASSERT_EQ(vibrates.size(), 1u);
  EXPECT_EQ(vibrates[0].target, "android.os.Vibrator");
  EXPECT_EQ(vibrates[0].signature, "(Landroid/os/VibrationEffect;)V");
  // The recorded call still holds the handle number, but the environment no longer knows an object
  // behind it. This is how a leaked local reference would show up here.
  EXPECT_EQ(bridge.java.Describe(vibrates[0].args.at(0).AsObject()), "null");  // the effect was released after use
  ExpectAllResolved(bridge.java);
}

// One row drives both API levels. The member pointer picks the request, the length applies at
// either level, and the amplitude can only be checked where effects exist.
struct StrengthCase {
  void (AndroidVibration::*request)();
  std::int64_t milliseconds;
  std::int32_t amplitude;
};

class AndroidVibrationStrengthTest : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(AndroidVibrationStrengthTest, EachStrengthHasItsLengthAndAmplitude) {
  const StrengthCase c = GetParam();
  {
    // The block destroys this bridge, and with it the singleton built on it, before the level 25
    // bridge is installed. The singleton keeps its Java lookups, so it must not outlive the
    // environment they came from.
    RecordedBridge bridge(26);
    (AndroidVibration::Instance()->*c.request)();
    ASSERT_EQ(bridge.OneShots().size(), 1u);
    EXPECT_EQ(bridge.OneShots()[0].args,
              (std::vector<JavaValue>{JavaValue::Long(c.milliseconds), JavaValue::Int(c.amplitude)}));
  }
  {
    RecordedBridge bridge(25);
    (AndroidVibration::Instance()->*c.request)();
    ASSERT_EQ(bridge.Vibrates().size(), 1u);
    // The legacy call has no place for an amplitude, so the strong request arrives as 100 ms alone
    // and its 200 is dropped.
    EXPECT_EQ(bridge.Vibrates()[0].args, (std::vector<JavaValue>{JavaValue::Long(c.milliseconds)}));
    ExpectAllResolved(bridge.java);
  }
}

INSTANTIATE_TEST_SUITE_P(Strengths, AndroidVibrationStrengthTest,
                         ::testing::Values(StrengthCase{&AndroidVibration::WeakVibration, 20, 1},
                                           StrengthCase{&AndroidVibration::MiddleVibration, 40, 40},
                                           StrengthCase{&AndroidVibration::StrongVibration, 100, 200}),
                         [](const auto& testCase) {
                           // GoogleTest needs a distinct name for each case in the suite. The
                           // lengths 20, 40 and 100 already differ, so the names do too.
                           return testing_support::CaseName(testCase.param.milliseconds, "ms_amplitude",
                                                            testCase.param.amplitude);
                         });

// Separates what the bridge caches from what it asks for again. Caching the level would lower the
// version count below, while looking up the vibrator per request would raise the others.
TEST(AndroidVibrationTest, LooksTheJavaObjectsUpOnceAndTheApiLevelOnEveryRequest) {
  RecordedBridge bridge(26);
  AndroidVibration* vibration = AndroidVibration::Instance();
  // Taken after Instance() has built the bridge, so the baseline already contains the kept
  // handles. A handle left behind by one of the three requests would push the later count above
  // it.
  const std::size_t handles = bridge.java.LiveHandleCount();
  for (int i = 0; i < 3; ++i) vibration->WeakVibration();
  EXPECT_EQ(AndroidVibration::Instance(), vibration);

  EXPECT_EQ(bridge.java.CallsNamed(CallKind::FindClass, JavaEnvironment::kPlayerClassName).size(), 1u);
  EXPECT_EQ(bridge.java.CallsNamed(CallKind::StaticField, "currentActivity").size(), 1u);
  EXPECT_EQ(bridge.java.CallsNamed(CallKind::Method, "getSystemService").size(), 1u);
  EXPECT_EQ(bridge.java.CallsNamed(CallKind::FindClass, "android.os.VibrationEffect").size(), 1u);
  EXPECT_EQ(bridge.java.CallsNamed(CallKind::StaticField, "DEFAULT_AMPLITUDE").size(), 1u);
  // Construction reads the level once, then each request once more.
  EXPECT_EQ(bridge.java.CallsNamed(CallKind::FindClass, "android.os.Build$VERSION").size(), 4u);
  // Version handles and effects are let go; only the kept lookups stay.
  EXPECT_EQ(bridge.java.LiveHandleCount(), handles);
  EXPECT_EQ(handles, 4u);  // player class, activity, vibrator, VibrationEffect class
}

// The effect class does not exist on these levels, so construction must not even try to find it.
// The default amplitude falls back to 0.
TEST(AndroidVibrationTest, BelowLevel26ThereIsNoEffectClassAndNoDefaultAmplitude) {
  RecordedBridge bridge(25);
  EXPECT_EQ(AndroidVibration::Instance()->GetDefaultAmplitude(), 0);
  EXPECT_TRUE(bridge.java.CallsNamed(CallKind::FindClass, "android.os.VibrationEffect").empty());
}

TEST(AndroidVibrationTest, FromLevel26TheDefaultAmplitudeIsTheOsValue) {
  RecordedBridge bridge(26);
  EXPECT_EQ(AndroidVibration::Instance()->GetDefaultAmplitude(), RecordingJavaEnvironment::kDefaultAmplitude);
}

TEST(AndroidVibrationTest, AmplitudeControlBelowLevel26IsFalseWithoutAskingTheOs) {
  RecordedBridge bridge(25);
  // The environment is set to answer true, so a false result can only come from the level check
  // and not from the vibrator.
  bridge.java.SetHasAmplitudeControl(true);
  EXPECT_FALSE(AndroidVibration::Instance()->HasAmplituideControl());
  EXPECT_TRUE(bridge.java.CallsNamed(CallKind::Method, "hasAmplitudeControl").empty());
}

// The answer is switched between the two requests to show that it is not cached: each request
// makes its own call, hence two recorded calls.
TEST(AndroidVibrationTest, AmplitudeControlFromLevel26AsksTheVibrator) {
  RecordedBridge bridge(26);
  bridge.java.SetHasAmplitudeControl(true);
  EXPECT_TRUE(AndroidVibration::Instance()->HasAmplituideControl());
  bridge.java.SetHasAmplitudeControl(false);
  EXPECT_FALSE(AndroidVibration::Instance()->HasAmplituideControl());
  EXPECT_EQ(bridge.java.CallsNamed(CallKind::Method, "hasAmplitudeControl").size(), 2u);
  ExpectAllResolved(bridge.java);
}

// Runs at level 25 to show that these two calls, unlike amplitude control, are forwarded on the
// legacy path as well. Flipping the answer rules out a constant result.
TEST(AndroidVibrationTest, HasVibratorAndCancelGoToTheVibrator) {
  RecordedBridge bridge(25);
  bridge.java.SetHasVibrator(false);
  EXPECT_FALSE(AndroidVibration::Instance()->HasVibrator());
  bridge.java.SetHasVibrator(true);
  EXPECT_TRUE(AndroidVibration::Instance()->HasVibrator());
  AndroidVibration::Instance()->Cancel();
  const auto cancels = bridge.java.CallsNamed(CallKind::Method, "cancel");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].signature, "()V");
  ExpectAllResolved(bridge.java);
}

TEST(AndroidVibrationTest, WaveformsAreEffectsFromLevel26AndPatternsBelow) {
  // The two lists pair up by index: wait 0 ms, 30 ms at 255, 60 ms off, 30 ms at 128. The last
  // argument of CreateWaveform is the index in the timings to repeat from, and -1 plays the
  // pattern once.
  const std::vector<std::int64_t> timings{0, 30, 60, 30};
  const std::vector<std::int32_t> amplitudes{0, 255, 0, 128};
  {
    RecordedBridge bridge(26);
    AndroidVibration::Instance()->CreateWaveform(timings, -1);
    AndroidVibration::Instance()->CreateWaveform(timings, amplitudes, 2);
    const auto waves = bridge.java.CallsNamed(CallKind::StaticMethod, "createWaveform");
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0].args, (std::vector<JavaValue>{JavaValue::LongArray(timings), JavaValue::Int(-1)}));
    EXPECT_EQ(waves[1].args, (std::vector<JavaValue>{JavaValue::LongArray(timings), JavaValue::IntArray(amplitudes),
                                                     JavaValue::Int(2)}));
    EXPECT_EQ(bridge.Vibrates().size(), 2u);
    ExpectAllResolved(bridge.java);
  }
  {
    RecordedBridge bridge(25);
    // Below level 26 the amplitudes have nowhere to go: only the timings and the repeat index 2
    // reach the vibrator, through the overload taking a long array and an int.
    AndroidVibration::Instance()->CreateWaveform(timings, amplitudes, 2);
    const auto vibrates = bridge.Vibrates();
    ASSERT_EQ(vibrates.size(), 1u);
    EXPECT_EQ(vibrates[0].signature, "([JI)V");
    EXPECT_EQ(vibrates[0].args, (std::vector<JavaValue>{JavaValue::LongArray(timings), JavaValue::Int(2)}));
    ExpectAllResolved(bridge.java);
  }
}

// Without a player class there is no way to reach the vibrator, so the requests must return
// quietly and the queries must answer false.
TEST(AndroidVibrationTest, WithoutAPlayerClassEveryRequestDoesNothing) {
  // A Java environment that knows no classes: no activity, no vibrator.
  class EmptyJava : public RecordingJavaEnvironment {
   public:
    JavaRef FindClass(std::string_view) override { return {}; }
  } java;
  // The environment is made current before the old singleton is dropped, so the next Instance()
  // builds its lookups from this one. RecordedBridge is not used because it would install its own
  // environment.
  JavaEnvironment::SetCurrent(&java);
  AndroidVibration::ResetInstance();
  AndroidVibration::Instance()->MiddleVibration();
  EXPECT_FALSE(AndroidVibration::Instance()->HasVibrator());
  EXPECT_FALSE(AndroidVibration::Instance()->HasAmplituideControl());
  // Attempted calls may be logged, but none may have found a target. The loop also passes when
  // nothing was logged.
  for (const auto& call : java.Calls()) EXPECT_FALSE(call.resolved) << call.name;
  // The singleton goes first, while the environment it was built from is still current. The
  // pointer is then cleared because java is a local and ends with this test.
  AndroidVibration::ResetInstance();
  JavaEnvironment::SetCurrent(nullptr);
}

// A null current environment selects the desktop one. The bridge has to be reset as well, since an
// earlier singleton would keep the lookups of another environment.
TEST(JavaEnvironmentTest, DesktopIsTheDefaultAndLogsEachVibrationAtDebugLevel) {
  JavaEnvironment::SetCurrent(nullptr);
  ASSERT_NE(dynamic_cast<DesktopJavaEnvironment*>(&JavaEnvironment::Current()), nullptr);
  AndroidVibration::ResetInstance();
  engine::LogCapture log;
  AndroidVibration::Instance()->MiddleVibration();
  AndroidVibration::Instance()->Cancel();
  // The capture starts before the bridge is built, so the exact count also shows that construction
  // logs nothing at debug level. The text names an effect, which means the desktop environment
  // takes the level 26 path.
  ASSERT_EQ(log.Count(engine::LogLevel::Debug), 2u);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Debug, "Vibrator.vibrate(android.os.VibrationEffect createOneShot(40, 40))"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Vibrator.cancel()"));
  AndroidVibration::ResetInstance();
}

// Pairs a value with its JNI type descriptor, which signatures are made of, and with the text used
// in logs.
struct DescriptorCase {
  JavaValue value;
  const char* descriptor;
  const char* text;
};

class JavaValueTest : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(JavaValueTest, DescriptorAndText) {
  const DescriptorCase& c = GetParam();
  EXPECT_EQ(c.value.Descriptor(), c.descriptor);
  EXPECT_EQ(c.value.ToString(), c.text);
}

// An object descriptor is derived from the dotted class name: the dots become slashes and L and ;
// enclose it, while the $ of a nested class stays. The text instead keeps the dots and adds the
// handle number, as in #3. Strings are quoted in text so they stand apart from other values.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JavaValueTest,
    ::testing::Values(DescriptorCase{JavaValue(), "V", "void"}, DescriptorCase{JavaValue::Boolean(true), "Z", "true"},
                      DescriptorCase{JavaValue::Int(-7), "I", "-7"}, DescriptorCase{JavaValue::Long(40), "J", "40"},
                      DescriptorCase{JavaValue::String("vibrator"), "Ljava/lang/String;", "\"vibrator\""},
                      DescriptorCase{JavaValue::Object(JavaRef{3}, "android.os.Build$VERSION"),
                                     "Landroid/os/Build$VERSION;", "android.os.Build$VERSION#3"},
                      DescriptorCase{JavaValue::IntArray({1, 2}), "[I", "[1, 2]"},
                      DescriptorCase{JavaValue::LongArray({0, 40}), "[J", "[0, 40]"}),
    [](const auto& testCase) { return testing_support::CaseName(testCase.param.descriptor, testCase.param.text); });

TEST(JavaValueTest, ReadingAnotherKindGivesTheZeroValue) {
  const JavaValue number = JavaValue::Int(5);
  EXPECT_EQ(number.AsLong(), 0);
  EXPECT_FALSE(number.AsBoolean());
  EXPECT_TRUE(number.AsObject().IsNull());
  EXPECT_TRUE(JavaValue().IsVoid());
}

}  // namespace
