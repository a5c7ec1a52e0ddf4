#pragma once
// The log of the advertising layer: each line is LogTag, a space and the text, at the level
// of the call. Switched off in this build (isShowlog), so nothing is written.
#include <string>
#include <string_view>

class AdLog {
 public:
  static constexpr bool isShowlog = false;
  static constexpr std::string_view LogTag = "<AdMediationSdk>";

  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
};
