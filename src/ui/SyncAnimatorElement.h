#pragma once
// Tags the animator on its object with the key of a SyncAnimator group.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

class SyncAnimatorElement : public engine::Component {
 public:
  struct Setup {
    std::string key;
  };
  void Configure(const Setup& setup);

  const std::string& GetKey() const { return _setup.key; }
  // The animator on the same object, or nullptr.
  engine::Animator* GetAnimator() const;

 private:
  Setup _setup;
};
