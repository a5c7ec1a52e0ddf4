#pragma once
// Application services of the current engine's platform. OpenURL passes on only absolute
// http:// and https:// addresses (scheme in any case, with a host); anything else (file:,
// javascript:, intents, empty) is refused and logged as an error.
#include <string>

#include "engine/core/PlatformServices.h"

namespace engine {

class Application {
 public:
  // True when the address was handed to the platform.
  static bool OpenURL(const std::string& url);
  static std::string Identifier();
  static NetworkReachability GetInternetReachability();
  static void Quit();
  static bool IsQuitRequested();
  static bool IsPaused();
  // The scheme check OpenURL applies (exposed for tests and callers that pre-validate).
  static bool IsWebAddress(const std::string& url);
};

}  // namespace engine
