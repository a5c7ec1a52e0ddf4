/*
 * Answers lookups and calls from a method table and a few hard-coded classes and fields. A
 * reference is an id into _handles, whose entry keeps the class name that later calls are checked
 * against. Each entry point works out whether its target exists, passes a record to OnCall, and
 * only then creates a handle or value. The vibrator is reached in steps: the player class, its
 * currentActivity, then getSystemService; VibrationEffect comes straight from FindClass.
 */
#include "audio/java/RecordingJavaEnvironment.h"

namespace {
constexpr std::string_view kBuildVersion = "android.os.Build$VERSION";
constexpr std::string_view kVibrationEffect = "android.os.VibrationEffect";
constexpr std::string_view kActivity = "android.app.Activity";
constexpr std::string_view kVibrator = "android.os.Vibrator";
constexpr int kVibrationEffectLevel = 26;
constexpr std::string_view kClassLabel = "class";

// The methods of the simulated Android, by class, name and JNI signature.
struct KnownMethod {
  std::string_view className;
  std::string_view name;
  std::string_view signature;
  // Lowest API level at which the method resolves; that level itself is included.
  int minimumLevel;
};
constexpr KnownMethod kMethods[] = {
    {kActivity, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;", 1},
    {kVibrator, "vibrate", "(J)V", 1},
    {kVibrator, "vibrate", "([JI)V", 1},
    {kVibrator, "vibrate", "(Landroid/os/VibrationEffect;)V", kVibrationEffectLevel},
    {kVibrator, "hasVibrator", "()Z", 1},
    {kVibrator, "hasAmplitudeControl", "()Z", kVibrationEffectLevel},
    {kVibrator, "cancel", "()V", 1},
    {kVibrationEffect, "createOneShot", "(JI)Landroid/os/VibrationEffect;", kVibrationEffectLevel},
    {kVibrationEffect, "createWaveform", "([JI)Landroid/os/VibrationEffect;", kVibrationEffectLevel},
    {kVibrationEffect, "createWaveform", "([J[II)Landroid/os/VibrationEffect;", kVibrationEffectLevel},
};

// The signature has to match exactly, return type included, since it alone separates the vibrate
// overloads. At level 25 "(J)V" resolves, while "(Landroid/os/VibrationEffect;)V" is found but
// refused because it needs 26.
bool Exists(std::string_view className, std::string_view name, std::string_view signature, int level) {
  for (const KnownMethod& method : kMethods) {
    if (method.className == className && method.name == name && method.signature == signature) {
      return level >= method.minimumLevel;
    }
  }
  return false;
}

std::string ArgumentList(std::string_view name, std::span<const JavaValue> args) {
  std::string text(name);
  text += '(';
  for (std::size_t i = 0; i < args.size(); ++i) text += (i == 0 ? "" : ", ") + args[i].ToString();
  return text + ')';
}
}  // namespace

RecordingJavaEnvironment::RecordingJavaEnvironment(int apiLevel) : _apiLevel(apiLevel) {}

std::vector<RecordingJavaEnvironment::Call> RecordingJavaEnvironment::CallsNamed(CallKind kind,
                                                                                 std::string_view name) const {
  std::vector<Call> found;
  for (const Call& call : _calls) {
    if (call.kind == kind && call.name == name) found.push_back(call);
  }
  return found;
}

std::string RecordingJavaEnvironment::Describe(JavaRef ref) const {
  const Handle* handle = FindHandle(ref);
  if (handle == nullptr) return "null";
  return handle->label.empty() ? handle->className : handle->className + " " + handle->label;
}

void RecordingJavaEnvironment::OnCall(const Call& call) { _calls.push_back(call); }

// Ids only count up and are not reused, so a released reference cannot come to mean a newer
// object.
JavaRef RecordingJavaEnvironment::NewHandle(std::string className, std::string label) {
  const JavaRef ref{_nextId++};
  _handles.emplace(ref.id, Handle{std::move(className), std::move(label)});
  return ref;
}

const RecordingJavaEnvironment::Handle* RecordingJavaEnvironment::FindHandle(JavaRef ref) const {
  const auto found = _handles.find(ref.id);
  return found == _handles.end() ? nullptr : &found->second;
}

// An unknown or released reference gives "null", which matches no class in the table, so a call on
// it is recorded as unresolved.
std::string RecordingJavaEnvironment::ClassNameOf(JavaRef ref) const {
  const Handle* handle = FindHandle(ref);
  return handle != nullptr ? handle->className : "null";
}

// Built from the argument values and the return type the caller asks for, so a wrong type on
// either side misses the table. A long and an int returning a VibrationEffect give
// "(JI)Landroid/os/VibrationEffect;".
std::string RecordingJavaEnvironment::Signature(JavaType returnType, std::string_view returnClass,
                                                std::span<const JavaValue> args) {
  std::string signature = "(";
  for (const JavaValue& arg : args) signature += arg.Descriptor();
  return signature + ")" + JavaValue::Descriptor(returnType, returnClass);
}

JavaRef RecordingJavaEnvironment::FindClass(std::string_view className) {
  // Activity and Vibrator are not found by name here; their handles come from currentActivity and
  // getSystemService.
  const bool exists = className == kPlayerClassName || className == kBuildVersion ||
                      (className == kVibrationEffect && _apiLevel >= kVibrationEffectLevel);
  OnCall({CallKind::FindClass, std::string(className), std::string(className), {}, {}, exists});
  return exists ? NewHandle(std::string(className), std::string(kClassLabel)) : JavaRef{};
}

std::optional<std::int32_t> RecordingJavaEnvironment::GetStaticIntField(JavaRef javaClass, std::string_view field) {
  const std::string target = ClassNameOf(javaClass);
  std::optional<std::int32_t> value;
  if (target == kBuildVersion && field == "SDK_INT") value = _apiLevel;
  // Needs no level check of its own, because FindClass hands out this class only from level 26.
  if (target == kVibrationEffect && field == "DEFAULT_AMPLITUDE") value = kDefaultAmplitude;
  OnCall({CallKind::StaticField, target, std::string(field), "I", {}, value.has_value()});
  return value;
}

JavaRef RecordingJavaEnvironment::GetStaticObjectField(JavaRef javaClass, std::string_view field,
                                                       std::string_view fieldClass) {
  const std::string target = ClassNameOf(javaClass);
  const bool exists = target == kPlayerClassName && field == "currentActivity";
  OnCall({CallKind::StaticField,
          target,
          std::string(field),
          JavaValue::Descriptor(JavaType::Object, fieldClass),
          {},
          exists});
  return exists ? NewHandle(std::string(kActivity), "currentActivity") : JavaRef{};
}

JavaValue RecordingJavaEnvironment::CallStaticMethod(JavaRef javaClass, std::string_view method, JavaType returnType,
                                                     std::string_view returnClass, std::span<const JavaValue> args) {
  const std::string target = ClassNameOf(javaClass);
  const std::string signature = Signature(returnType, returnClass, args);
  const bool exists = Exists(target, method, signature, _apiLevel);
  OnCall({CallKind::StaticMethod, target, std::string(method), signature, {args.begin(), args.end()}, exists});
  if (!exists || returnType != JavaType::Object) return {};
  // The static factories in the table all make a VibrationEffect, so the class is fixed here. The
  // label keeps the method and its arguments, which lets Describe tell effects apart.
  return JavaValue::Object(NewHandle(std::string(kVibrationEffect), ArgumentList(method, args)), returnClass);
}

JavaValue RecordingJavaEnvironment::CallMethod(JavaRef object, std::string_view method, JavaType returnType,
                                               std::string_view returnClass, std::span<const JavaValue> args) {
  const std::string target = ClassNameOf(object);
  const std::string signature = Signature(returnType, returnClass, args);
  const bool exists = Exists(target, method, signature, _apiLevel);
  OnCall({CallKind::Method, target, std::string(method), signature, {args.begin(), args.end()}, exists});
  if (!exists) return {};
  if (method == "getSystemService") {
    // Reading args[0] relies on the signature match above, which admits exactly one string.
    // Another service name still counts as a resolved call but yields a null object.
    if (args[0].AsString() != "vibrator") return JavaValue::Object(JavaRef{}, returnClass);
    return JavaValue::Object(NewHandle(std::string(kVibrator), "vibrator"), returnClass);
  }
  if (method == "hasVibrator") return JavaValue::Boolean(_hasVibrator);
  if (method == "hasAmplitudeControl") return JavaValue::Boolean(_hasAmplitudeControl);
  // vibrate and cancel end here with the same empty value as a failed call; only the recorded
  // resolved flag tells them apart.
  return {};
}

// Erasing an id that is absent does nothing, so releasing twice leaves the live count right.
void RecordingJavaEnvironment::Release(JavaRef ref) { _handles.erase(ref.id); }
