#pragma once
// A component that writes each lifecycle call as "label.Callback" into a shared list, with
// optional hooks so a test can act from inside a callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace core_test {

using Events = std::vector<std::string>;

class Probe : public engine::Component {
 public:
  Probe(Events& events, std::string label) : _events(events), _label(std::move(label)) {}

  std::function<void()> onAwake, onStart, onUpdate, onDisable, onDestroy;

  void Awake() override { Record("Awake", onAwake); }
  void OnEnable() override { Record("OnEnable", nullptr); }
  void Start() override { Record("Start", onStart); }
  void Update() override { Record("Update", onUpdate); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume", nullptr); }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }

 private:
  void Record(const char* what, const std::function<void()>& hook) {
    _events.push_back(_label + "." + what);
    if (hook) hook();
  }
  Events& _events;
  std::string _label;
};

// Events of one label, or those matching a callback name, in order.
inline Events Only(const Events& events, const std::string& suffix) {
  Events out;
  for (const auto& e : events) {
    if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
  }
  return out;
}

}  // namespace core_test
