#pragma once
// co_await Delay(ms, token) inside a Task: resumes after ms milliseconds of wall-clock time
// (the current engine's TaskScheduler clock), on the main thread, in FramePhase::Timers.
// If the token is cancelled while waiting, the wait ends early (in the next Timers phase) with
// OperationCanceledException; a token cancelled before the await throws at once. ms <= 0
// completes at once. Not for Routines (they wait with WaitForSeconds on scaled frame time).
#include <chrono>
#include <coroutine>
#include <cstdint>

#include "engine/async/CancellationRegistration.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Routine.h"

namespace engine {

class TaskScheduler;

class DelayAwaiter {
 public:
  DelayAwaiter(int milliseconds, CancellationToken token);
  ~DelayAwaiter();
  DelayAwaiter(const DelayAwaiter&) = delete;
  DelayAwaiter& operator=(const DelayAwaiter&) = delete;

  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<> awaiting);
  void await_suspend(Routine::Handle awaiting) = delete;
  void await_resume();

 private:
  friend class TaskScheduler;
  void Fire();

  int _milliseconds;
  CancellationToken _token;
  CancellationRegistration _registration;
  TaskScheduler* _scheduler = nullptr;
  std::uint64_t _timer = 0;
  std::coroutine_handle<> _awaiting;
  bool _canceled = false;
};

inline DelayAwaiter Delay(int milliseconds, CancellationToken token = CancellationToken::None()) {
  return DelayAwaiter(milliseconds, std::move(token));
}

}  // namespace engine
