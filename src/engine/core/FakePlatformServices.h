#pragma once
// A scriptable platform for tests and the headless run: records opened addresses and quit
// requests, reports the identifier and reachability it was given.
#include <string>
#include <vector>

#include "engine/core/PlatformServices.h"

namespace engine {

class FakePlatformServices : public PlatformServices {
 public:
  void OpenURL(const std::string& url) override { _openedUrls.push_back(url); }
  std::string Identifier() const override { return _identifier; }
  NetworkReachability InternetReachability() const override { return _reachability; }
  void Quit() override { ++_quitCount; }

  void SetIdentifier(std::string identifier) { _identifier = std::move(identifier); }
  void SetInternetReachability(NetworkReachability reachability) { _reachability = reachability; }
  const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
  int QuitCount() const { return _quitCount; }

 private:
  std::string _identifier = "com.example.barrierduel";
  NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> _openedUrls;
  int _quitCount = 0;
};

}  // namespace engine
