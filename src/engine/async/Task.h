#pragma once
// Task: an asynchronous function, the C++20 coroutine form of an async method. It starts
// running when called, up to its first suspension, and may be awaited by another Task (or
// any coroutine other than a Routine) or simply dropped (fire and forget). Awaitables: Delay
// (wall clock, cancellable), another Task, and any awaiter that resumes on the main thread.
// Completion: the awaiting coroutine resumes right when the task ends; an exception the task
// ended with is rethrown by the await. An exception nobody awaits is logged when the last
// handle goes: Log::Error, or Log::Debug for OperationCanceledException (a cancelled flow
// ends quietly).
// Lifetime: a task's frame lives until it ends. Tasks created while an engine is current are
// tracked by its TaskScheduler, which destroys the frames still suspended when the engine
// goes (so nothing leaks and nothing resumes into a dead engine).
// A task may be awaited by one coroutine at a time.
#include <coroutine>
#include <exception>
#include <memory>

#include "engine/async/PromiseBase.h"
#include "engine/async/Routine.h"
#include "engine/async/TaskState.h"

namespace engine {

class TaskScheduler;

namespace detail {
// Intrusive link of a task frame in its scheduler's list of live frames.
struct TaskFrameLink {
  TaskFrameLink* previous = nullptr;
  TaskFrameLink* next = nullptr;
  TaskScheduler* scheduler = nullptr;
  virtual void DestroyFrame() = 0;

 protected:
  ~TaskFrameLink() = default;
};
}  // namespace detail

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type final : detail::TaskFrameLink, detail::PromiseBase<promise_type> {
    promise_type();
    ~promise_type();
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;

    Task get_return_object() { return Task(state); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    void unhandled_exception();
    static std::coroutine_handle<> OnFinalSuspend(Handle finished) noexcept;
    void DestroyFrame() override { Handle::from_promise(*this).destroy(); }

    std::shared_ptr<detail::TaskState> state;
  };

  Task() = default;  //!< an already completed task
  Task(const Task& other) : _state(other._state) {}
  Task& operator=(const Task& other);
  Task(Task&& other) noexcept;
  Task& operator=(Task&& other) noexcept;
  ~Task();

  bool IsCompleted() const { return _state == nullptr || _state->done; }
  bool IsFaulted() const { return _state != nullptr && _state->done && _state->exception && !_state->canceled; }
  bool IsCanceled() const { return _state != nullptr && _state->done && _state->canceled; }

  bool await_ready() const noexcept { return IsCompleted(); }
  void await_suspend(std::coroutine_handle<> awaiting);
  // Routines wait on the frame clock; wait for a task there with WaitUntil(IsCompleted).
  void await_suspend(Routine::Handle awaiting) = delete;
  void await_resume() const;

 private:
  explicit Task(std::shared_ptr<detail::TaskState> state) : _state(std::move(state)) {}
  void Detach();

  std::shared_ptr<detail::TaskState> _state;
  std::coroutine_handle<> _awaiting;  //!< the coroutine this handle suspended, if any
};

}  // namespace engine
