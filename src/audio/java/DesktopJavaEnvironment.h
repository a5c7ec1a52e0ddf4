#pragma once
// The Java environment of desktop builds: a fixed stand-in for the Android a phone would have
// (API level 26, a vibrator with amplitude control) that writes each vibration and cancel to
// the debug log, so a player at a desk can see when the phone would buzz. Its handles are
// fixed numbers and its log line a fixed buffer: a vibration allocates nothing, so frames with
// hits stay allocation-free on the desktop too.
#include <array>

#include "audio/java/JavaEnvironment.h"

class DesktopJavaEnvironment : public JavaEnvironment {
 public:
  static constexpr int kApiLevel = 26;
  static constexpr std::int32_t kDefaultAmplitude = -1;  //!< VibrationEffect.DEFAULT_AMPLITUDE

  JavaRef FindClass(std::string_view className) override;
  std::optional<std::int32_t> GetStaticIntField(JavaRef javaClass, std::string_view field) override;
  JavaRef GetStaticObjectField(JavaRef javaClass, std::string_view field, std::string_view fieldClass) override;
  JavaValue CallStaticMethod(JavaRef javaClass, std::string_view method, JavaType returnType,
                             std::string_view returnClass, std::span<const JavaValue> args) override;
  JavaValue CallMethod(JavaRef object, std::string_view method, JavaType returnType, std::string_view returnClass,
                       std::span<const JavaValue> args) override;
  void Release(JavaRef ref) override { (void)ref; }

 private:
  // How the last effect was made, for the log line of the vibrate that plays it.
  std::array<char, 128> _effect{};
};
