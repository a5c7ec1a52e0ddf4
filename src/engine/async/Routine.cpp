/*
 * Moves control between nested routines and records what they wait for. Awaiting a child shares
 * the parent's scheduler entry with it, so a wait at any depth marks the innermost frame as the
 * one to resume. When a child ends, its parent continues directly.
 */
#include "engine/async/Routine.h"

#include <utility>

#include "engine/async/RoutineEntry.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

detail::RoutineEntry& BeginWait(Routine::Handle routine, detail::RoutineWait wait) {
  detail::RoutineEntry& entry = *routine.promise().entry;
  entry.leaf = routine;
  entry.wait = wait;
  // A NextFrame begun in frame 10 is therefore ready from frame 11.
  entry.suspendFrame = Engine::Current().FrameCount();
  return entry;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame owned so far has no other owner, so it must go before the handle is replaced.
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = _handle.promise();
  child.entry = parent.promise().entry;
  child.parent = parent;
  return _handle;
}

void Routine::await_resume() const {
  // The child's promise stored the exception; rethrowing here makes it surface at the parent's
  // co_await.
  if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
}

std::coroutine_handle<> Routine::promise_type::OnFinalSuspend(Handle finished) noexcept {
  // A nested routine hands control straight back to the one awaiting it; the outermost one
  // stays suspended at its end for the scheduler to collect.
  if (Handle parent = finished.promise().parent) return parent;
  return std::noop_coroutine();
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
  BeginWait(routine, detail::RoutineWait::NextFrame);
}

void WaitUntil::await_suspend(Routine::Handle routine) {
  BeginWait(routine, detail::RoutineWait::Until).predicate = std::move(predicate);
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
  BeginWait(routine, detail::RoutineWait::Seconds).secondsLeft = static_cast<double>(seconds);
}

void WaitForRoutine::await_suspend(Routine::Handle awaiting) const noexcept {
  BeginWait(awaiting, detail::RoutineWait::Routine).awaited = routine;
}

}  // namespace engine
