/*
 * Holds a routine by comparing a remembered state hash with the animator's current one, leaving
 * the polling to engine::WaitUntil.
 */
#include "ui/WaitForAnimation.h"

#include "engine/render/Animator.h"

WaitForAnimation::WaitForAnimation(engine::Animator& animator, int layerNo)
    : m_animator(&animator),
      m_lastStateHash(animator.GetCurrentAnimatorStateInfo(layerNo).FullPathHash()),
      m_layerNo(layerNo) {}

void WaitForAnimation::Init(engine::Animator& animator, int layerNo, int hash) {
  m_animator = &animator;
  m_layerNo = layerNo;
  // The hash comes from the caller, so it may name another state than the current one; the wait
  // then ends at its first check.
  m_lastStateHash = hash;
}

bool WaitForAnimation::keepWaiting() const {
  const engine::Animator* animator = m_animator.Get();
  if (animator == nullptr) return false;
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_layerNo);
  return info.FullPathHash() == m_lastStateHash && info.NormalizedTime() < 1.0f;
}

void WaitForAnimation::await_suspend(engine::Routine::Handle routine) const {
  // Captures a copy, so a later Init() on this object does not change a wait already running.
  engine::WaitUntil wait([self = *this] { return !self.keepWaiting(); });
  wait.await_suspend(routine);
}
