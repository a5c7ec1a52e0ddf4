#pragma once
// A wait that a routine can co_await: it holds the routine until the animator's current state
// on one layer has played once through (normalized time 1, looping states included) or the
// animator has moved to another state. An animator destroyed meanwhile ends the wait, so a
// routine never waits on something that can no longer finish.
#include "engine/async/Routine.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Animator;
}

class WaitForAnimation {
 public:
  WaitForAnimation() = default;
  // Remembers the state that is current on that layer right now.
  WaitForAnimation(engine::Animator& animator, int layerNo);

  void Init(engine::Animator& animator, int layerNo, int hash);

  // Read once per frame by the routine scheduler while a routine waits on this.
  bool keepWaiting() const;

  bool await_ready() const { return !keepWaiting(); }
  void await_suspend(engine::Routine::Handle routine) const;
  void await_resume() const noexcept {}

 private:
  engine::WeakRef<engine::Animator> m_animator;
  int m_lastStateHash = 0;
  int m_layerNo = 0;
};
