#pragma once
// Platform services on the desktop: web addresses go to the system browser through
// SDL_OpenURL (re-checked with WebAddress, as Application already did), the identifier is
// fixed, the network is assumed reachable, and Quit ends the SDL loop.
#include <string>

#include "engine/core/PlatformServices.h"

namespace engine {

class SdlPlatformServices : public PlatformServices {
 public:
  explicit SdlPlatformServices(bool& quitFlag) : _quitFlag(quitFlag) {}

  void OpenURL(const std::string& url) override;
  std::string Identifier() const override { return "com.example.barrierduel"; }
  NetworkReachability InternetReachability() const override {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  void Quit() override { _quitFlag = true; }

 private:
  bool& _quitFlag;
};

}  // namespace engine
