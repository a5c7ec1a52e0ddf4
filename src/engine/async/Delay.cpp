/*
 * Suspends a coroutine on a scheduler timer and lets cancellation pull that timer forward. Both
 * paths resume through Fire, and await_resume then decides between returning and throwing.
 */
#include "engine/async/Delay.h"

#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"

namespace engine {

DelayAwaiter::DelayAwaiter(int milliseconds, CancellationToken token)
    : _milliseconds(milliseconds), _token(std::move(token)) {}

DelayAwaiter::~DelayAwaiter() {
  _registration.Dispose();
  if (_scheduler != nullptr && _timer != 0) _scheduler->RemoveTimer(_timer);
}

bool DelayAwaiter::await_ready() const noexcept { return _milliseconds <= 0 || _token.IsCancellationRequested(); }

void DelayAwaiter::await_suspend(std::coroutine_handle<> awaiting) {
  _awaiting = awaiting;
  _scheduler = &Engine::Current().Subsystem<TaskScheduler>();
  const auto due = _scheduler->Clock().Now() + std::chrono::milliseconds(_milliseconds);
  _timer = _scheduler->AddTimer(this, nullptr, due);
  // Registered after the timer exists, because the callback needs its id. It only marks and
  // hurries the timer, so the coroutine does not resume inside Cancel.
  _registration = _token.Register([this] {
    _canceled = true;
    if (_scheduler != nullptr && _timer != 0) _scheduler->MakeDueNow(_timer);
  });
}

void DelayAwaiter::await_resume() {
  _registration.Dispose();
  if (_canceled || _token.IsCancellationRequested()) throw OperationCanceledException();
}

void DelayAwaiter::Fire() {
  // Cleared first, since resuming may destroy this awaiter; its destructor then skips RemoveTimer.
  _timer = 0;
  _awaiting.resume();
}

}  // namespace engine
