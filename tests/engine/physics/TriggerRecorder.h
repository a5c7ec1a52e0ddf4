#pragma once
// A component that writes each trigger contact it hears as "label<-otherObjectName" into a
// shared list, with an optional hook so a test can act from inside the callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace physics_test {

using Events = std::vector<std::string>;

class TriggerRecorder : public engine::Component {
 public:
  TriggerRecorder(Events& events, std::string label) : _events(events), _label(std::move(label)) {}

  std::function<void(engine::Collider2D&)> onTrigger;

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    _events.push_back(_label + "<-" + other.GetGameObject()->Name());
    if (onTrigger) onTrigger(other);
  }

 private:
  Events& _events;
  std::string _label;
};

}  // namespace physics_test
