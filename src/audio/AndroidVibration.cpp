/*
 * Plays vibrations by calling Java objects through the environment. The constructor finds the
 * activity, then its vibrator, then the effect class, and stores them in static fields that all
 * later calls share. The public requests choose by API level between CreateVibrationEffect, which
 * builds an effect object and hands it to the vibrator, and OldVibrate, which passes the plain
 * durations. Instance() must come first, since it sets the environment everything else uses.
 */
#include "audio/AndroidVibration.h"

#include "audio/java/JavaEnvironment.h"

namespace {
constexpr std::string_view kBuildVersionClass = "android.os.Build$VERSION";
constexpr std::string_view kVibrationEffectClass = "android.os.VibrationEffect";
constexpr std::string_view kActivityClass = "android.app.Activity";
constexpr std::string_view kObjectClass = "java.lang.Object";
}  // namespace

AndroidVibration* AndroidVibration::Instance() {
  // The constructor is private, which std::make_unique could not reach. The pointer returned stays
  // valid until ResetInstance.
  if (instance == nullptr) instance.reset(new AndroidVibration());
  return instance.get();
}

AndroidVibration::AndroidVibration() {
  // Set before anything else, because the lookups below and getSDKInt go through it.
  environment = &JavaEnvironment::Current();
  playerClass = environment->FindClass(JavaEnvironment::kPlayerClassName);
  currentActivity = environment->GetStaticObjectField(playerClass, "currentActivity", kActivityClass);
  const JavaValue service[] = {JavaValue::String("vibrator")};
  // The vibrator comes from the activity, which comes from the player class, so the three lookups
  // must keep this order.
  vibrator =
      environment->CallMethod(currentActivity, "getSystemService", JavaType::Object, kObjectClass, service).AsObject();
  // On older levels the class handle stays null and the default amplitude 0.
  if (getSDKInt() >= kVibrationEffectApiLevel) {
    vibrationEffectClass = environment->FindClass(kVibrationEffectClass);
    defaultAmplitude = environment->GetStaticIntField(vibrationEffectClass, "DEFAULT_AMPLITUDE").value_or(0);
  }
}

void AndroidVibration::ResetInstance() {
  if (instance == nullptr) return;
  // The handles are static, so destroying the instance would not release them. They are released
  // while the environment pointer is still set, then blanked so no old handle reaches the next
  // environment.
  for (JavaRef* ref : {&playerClass, &vibrator, &currentActivity, &vibrationEffectClass}) {
    environment->Release(*ref);
    *ref = JavaRef{};
  }
  defaultAmplitude = 0;
  environment = nullptr;
  instance.reset();
}

// For example, the weak one asks for 20 ms at amplitude 1, or just for 20 ms on the legacy path.
void AndroidVibration::WeakVibration() { CreateOneShot(kWeakMilliseconds, kWeakAmplitude); }
void AndroidVibration::MiddleVibration() { CreateOneShot(kMiddleMilliseconds, kMiddleAmplitude); }
void AndroidVibration::StrongVibration() { CreateOneShot(kStrongMilliseconds, kStrongAmplitude); }

void AndroidVibration::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
  // A level that cannot be read counts as 0 and so takes the legacy path. At level 30 the strong
  // vibration becomes createOneShot(100, 200), at level 25 vibrate(100).
  if (getSDKInt() >= kVibrationEffectApiLevel) {
    const JavaValue args[] = {JavaValue::Long(milliseconds), JavaValue::Int(amplitude)};
    CreateVibrationEffect("createOneShot", args);
  } else {
    OldVibrate(milliseconds);
  }
}

void AndroidVibration::CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
  if (getSDKInt() >= kVibrationEffectApiLevel) {
    // The order and types of the arguments must match the Java method's parameters; the overload
    // below adds the amplitudes between these two.
    const JavaValue args[] = {JavaValue::LongArray(timings), JavaValue::Int(repeat)};
    CreateVibrationEffect("createWaveform", args);
  } else {
    OldVibrate(timings, repeat);
  }
}

void AndroidVibration::CreateWaveform(const std::vector<std::int64_t>& timings,
                                      const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
  if (getSDKInt() >= kVibrationEffectApiLevel) {
    const JavaValue args[] = {JavaValue::LongArray(timings), JavaValue::IntArray(amplitudes), JavaValue::Int(repeat)};
    CreateVibrationEffect("createWaveform", args);
  } else {
    // The timings and the repeat index still apply, only the strengths are lost.
    OldVibrate(timings, repeat);
  }
}

void AndroidVibration::CreateVibrationEffect(std::string_view function, std::span<const JavaValue> args) {
  // First a static factory call creates the effect, then the vibrator plays it; function names the
  // factory.
  const JavaRef effect =
      environment->CallStaticMethod(vibrationEffectClass, function, JavaType::Object, kVibrationEffectClass, args)
          .AsObject();
  // With no effect there is nothing to play or to release.
  if (effect.IsNull()) return;
  // Passed with its declared class, as vibrate has several overloads in Java.
  const JavaValue vibrateArgs[] = {JavaValue::Object(effect, kVibrationEffectClass)};
  environment->CallMethod(vibrator, "vibrate", JavaType::Void, {}, vibrateArgs);
  // The effect is used once; only the lookups are kept.
  environment->Release(effect);
}

void AndroidVibration::OldVibrate(std::int64_t milliseconds) {
  const JavaValue args[] = {JavaValue::Long(milliseconds)};
  environment->CallMethod(vibrator, "vibrate", JavaType::Void, {}, args);
}

void AndroidVibration::OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
  // An array and an index select the pattern form of vibrate, a single long the one-shot form
  // above.
  const JavaValue args[] = {JavaValue::LongArray(pattern), JavaValue::Int(repeat)};
  environment->CallMethod(vibrator, "vibrate", JavaType::Void, {}, args);
}

bool AndroidVibration::HasVibrator() {
  return environment->CallMethod(vibrator, "hasVibrator", JavaType::Boolean, {}, {}).AsBoolean();
}

bool AndroidVibration::HasAmplituideControl() {
  // The Java method exists only from level 26, so it must not be called below that.
  if (getSDKInt() < kVibrationEffectApiLevel) return false;
  return environment->CallMethod(vibrator, "hasAmplitudeControl", JavaType::Boolean, {}, {}).AsBoolean();
}

void AndroidVibration::Cancel() { environment->CallMethod(vibrator, "cancel", JavaType::Void, {}, {}); }

// Static, but it relies on the shared environment pointer, so it works only between construction
// and ResetInstance.
std::int32_t AndroidVibration::getSDKInt() {
  // Looked up afresh each time, and the class handle let go even when the read fails.
  const JavaRef version = environment->FindClass(kBuildVersionClass);
  const std::optional<std::int32_t> level = environment->GetStaticIntField(version, "SDK_INT");
  environment->Release(version);
  // 0 lies below every level compared with here, so a failed read never leads to the effect
  // classes.
  return level.value_or(0);
}
