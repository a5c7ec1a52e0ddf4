#pragma once
// What the application needs from the operating system, behind one interface: the backend
// sets its implementation on the engine; tests use FakePlatformServices.
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // Hands an already checked http/https address to the system browser.
  virtual void OpenURL(const std::string& url) = 0;
  virtual std::string Identifier() const = 0;
  virtual NetworkReachability InternetReachability() const = 0;
  // The application asked to quit; the backend ends its loop.
  virtual void Quit() = 0;
};

}  // namespace engine
