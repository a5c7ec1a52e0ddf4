#pragma once
// Platform services on the desktop: web addresses go to the system browser through
// SDL_OpenURL (re-checked with WebAddress, as Application already did), the identifier is
// fixed, the network is taken as reachable unless the run is offline (a person's way to see
// what the game does without one), and Quit ends the SDL loop.
#include <string>

#include "engine/core/PlatformServices.h"

namespace engine {

class SdlPlatformServices : public PlatformServices {
 public:
  SdlPlatformServices(bool& quitFlag, bool offline) : _quitFlag(quitFlag), _offline(offline) {}

  void OpenURL(const std::string& url) override;
  std::string Identifier() const override { return "com.example.barrierduel"; }
  NetworkReachability InternetReachability() const override {
    return _offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  void Quit() override { _quitFlag = true; }

 private:
  bool& _quitFlag;
  bool _offline;
};

}  // namespace engine
