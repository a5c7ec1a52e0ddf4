#pragma once
// The one check every web address passes before the system browser is asked to open it, and
// before the settings are accepted: the scheme http or https (in any case), "://", a host, an
// optional numeric port, no user name or password, and no whitespace or control character
// anywhere. Application::OpenURL, the desktop layer and the settings loader all use it, so an
// address one of them accepts is accepted by all three.
#include <string_view>

namespace engine {

class WebAddress {
 public:
  WebAddress() = delete;

  static bool IsValid(std::string_view url);
  // Valid, and over https.
  static bool IsSecure(std::string_view url);
};

}  // namespace engine
