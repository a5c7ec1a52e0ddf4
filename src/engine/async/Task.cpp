#include "engine/async/Task.h"

#include <stdexcept>
#include <utility>

#include "engine/async/ExceptionText.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"

namespace engine {

Task::promise_type::promise_type() : state(std::make_shared<detail::TaskState>()) {
  if (Engine* engine = Engine::TryCurrent()) engine->Subsystem<TaskScheduler>().Track(*this);
}

Task::promise_type::~promise_type() {
  if (scheduler != nullptr) scheduler->Untrack(*this);
}

void Task::promise_type::unhandled_exception() {
  state->exception = std::current_exception();
  state->canceled = detail::IsCancellation(state->exception);
}

std::coroutine_handle<> Task::promise_type::OnFinalSuspend(Handle finished) noexcept {
  // Keep the result alive past the frame, hand it to whoever awaits, then free the frame.
  std::shared_ptr<detail::TaskState> state = finished.promise().state;
  state->done = true;
  const std::coroutine_handle<> continuation = std::exchange(state->continuation, nullptr);
  finished.destroy();
  return continuation ? continuation : std::noop_coroutine();
}

Task& Task::operator=(const Task& other) {
  if (this != &other) {
    Detach();
    _state = other._state;
  }
  return *this;
}

Task::Task(Task&& other) noexcept
    : _state(std::move(other._state)), _awaiting(std::exchange(other._awaiting, nullptr)) {}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    Detach();
    _state = std::move(other._state);
    _awaiting = std::exchange(other._awaiting, nullptr);
  }
  return *this;
}

Task::~Task() { Detach(); }

void Task::Detach() {
  // The awaiting coroutine is being destroyed while suspended on this task: forget it, so the
  // task's end does not resume a dead frame.
  if (_state != nullptr && _awaiting && _state->continuation == _awaiting) _state->continuation = nullptr;
  _awaiting = nullptr;
}

void Task::await_suspend(std::coroutine_handle<> awaiting) {
  if (_state->continuation) throw std::logic_error("a Task can be awaited by one coroutine at a time");
  _state->continuation = awaiting;
  _awaiting = awaiting;
}

void Task::await_resume() const {
  if (_state == nullptr) return;
  _state->observed = true;
  if (_state->exception) std::rethrow_exception(_state->exception);
}

}  // namespace engine
