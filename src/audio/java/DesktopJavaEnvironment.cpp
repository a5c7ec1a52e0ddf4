/*
 * Answers the Java lookups and calls of a vibration by comparing handles and names with a short
 * fixed list; anything else gets a null handle, no value or void. A vibration takes two steps
 * here: CallStaticMethod writes a description of the effect into _effect, then CallMethod puts
 * that text into the logged vibrate line. Every effect shares the one handle kEffect, so only the
 * most recently made effect can be described.
 */
#include "audio/java/DesktopJavaEnvironment.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace {
// The stand-in's objects.
constexpr JavaRef kPlayerClass{1};
// The ids are distinct and start at 1, because id 0 is the null handle.
constexpr JavaRef kBuildVersionClass{2};
constexpr JavaRef kVibrationEffectClass{3};
constexpr JavaRef kActivity{4};
constexpr JavaRef kVibrator{5};
constexpr JavaRef kEffect{6};

// Appends the arguments as "a, b, c" to a fixed buffer, truncating when it is full.
void AppendArguments(char* buffer, std::size_t size, std::span<const JavaValue> args, const char* effect) {
  // Continues after the text already in the buffer, which must therefore be terminated.
  std::size_t used = std::char_traits<char>::length(buffer);
  for (std::size_t i = 0; i < args.size() && used < size; ++i) {
    const JavaValue& arg = args[i];
    const char* separator = i == 0 ? "" : ", ";
    int written = 0;
    switch (arg.Type()) {
      case JavaType::Int:
        written = std::snprintf(buffer + used, size - used, "%s%d", separator, arg.AsInt());
        break;
      case JavaType::Long:
        written = std::snprintf(buffer + used, size - used, "%s%lld", separator, static_cast<long long>(arg.AsLong()));
        break;
      case JavaType::Boolean:
        written = std::snprintf(buffer + used, size - used, "%s%s", separator, arg.AsBoolean() ? "true" : "false");
        break;
      case JavaType::Object:
        // The handle itself is not looked at: any object argument prints as the effect text passed
        // in.
        written = std::snprintf(buffer + used, size - used, "%s%s", separator, effect);
        break;
      default:
        // Arrays and strings are rare here (waveforms); their text may allocate.
        written = std::snprintf(buffer + used, size - used, "%s%s", separator, arg.ToString().c_str());
        break;
    }
    if (written < 0) return;
    // snprintf returns the length the whole text would have had. With 10 bytes left and a
    // 15-character argument, used moves past size and the loop ends, leaving the cut text
    // terminated.
    used += static_cast<std::size_t>(written);
  }
}
}  // namespace

JavaRef DesktopJavaEnvironment::FindClass(std::string_view className) {
  if (className == kPlayerClassName) return kPlayerClass;
  if (className == "android.os.Build$VERSION") return kBuildVersionClass;
  if (className == "android.os.VibrationEffect") return kVibrationEffectClass;
  return {};
}

std::optional<std::int32_t> DesktopJavaEnvironment::GetStaticIntField(JavaRef javaClass, std::string_view field) {
  if (javaClass == kBuildVersionClass && field == "SDK_INT") return kApiLevel;
  if (javaClass == kVibrationEffectClass && field == "DEFAULT_AMPLITUDE") return kDefaultAmplitude;
  return std::nullopt;
}

JavaRef DesktopJavaEnvironment::GetStaticObjectField(JavaRef javaClass, std::string_view field,
                                                     std::string_view fieldClass) {
  (void)fieldClass;
  return javaClass == kPlayerClass && field == "currentActivity" ? kActivity : JavaRef{};
}

JavaValue DesktopJavaEnvironment::CallStaticMethod(JavaRef javaClass, std::string_view method, JavaType returnType,
                                                   std::string_view returnClass, std::span<const JavaValue> args) {
  if (javaClass != kVibrationEffectClass || returnType != JavaType::Object) return {};
  if (method != "createOneShot" && method != "createWaveform") return {};
  // Overwrites the previous description. A one-shot of 40 ms at default amplitude ends up as
  // "android.os.VibrationEffect createOneShot(40, -1)".
  std::snprintf(_effect.data(), _effect.size(), "android.os.VibrationEffect %.*s(", static_cast<int>(method.size()),
                method.data());
  // Passing one byte less than the real size keeps room for the closing bracket even when the
  // arguments are cut off.
  AppendArguments(_effect.data(), _effect.size() - 1, args, "");
  std::size_t used = std::char_traits<char>::length(_effect.data());
  if (used + 1 < _effect.size()) {
    _effect[used] = ')';
    _effect[used + 1] = '\0';
  }
  return JavaValue::Object(kEffect, returnClass);
}

JavaValue DesktopJavaEnvironment::CallMethod(JavaRef object, std::string_view method, JavaType returnType,
                                             std::string_view returnClass, std::span<const JavaValue> args) {
  (void)returnType;
  // AsString gives an empty string for an argument of another kind, so only the string "vibrator"
  // matches.
  if (object == kActivity && method == "getSystemService" && args.size() == 1 && args[0].AsString() == "vibrator") {
    return JavaValue::Object(kVibrator, returnClass);
  }
  if (object != kVibrator) return {};
  if (method == "hasVibrator" || method == "hasAmplitudeControl") return JavaValue::Boolean(true);
  if (method != "vibrate" && method != "cancel") return {};
  // Large enough for the longest effect text: 17 characters of "Vibrator.vibrate(", at most 127
  // from _effect, and the bracket.
  std::array<char, 192> line{};
  std::snprintf(line.data(), line.size(), "Vibrator.%.*s(", static_cast<int>(method.size()), method.data());
  // An effect argument is replaced by its description, while a plain duration prints as a number,
  // as in "Vibrator.vibrate(40)". A cancel without arguments gives "Vibrator.cancel()".
  AppendArguments(line.data(), line.size() - 1, args, _effect.data());
  std::size_t used = std::char_traits<char>::length(line.data());
  if (used + 1 < line.size()) {
    line[used] = ')';
    line[used + 1] = '\0';
  }
  engine::Log::Debug(line.data());
  return {};
}
