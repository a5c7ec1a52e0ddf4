#pragma once
// Application services of the current engine's platform. OpenURL passes on only what
// WebAddress::IsValid accepts (http or https, a host, no user part, no spaces or controls);
// anything else (file:, javascript:, intents, empty) is refused and logged as an error.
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
};

}  // namespace engine
