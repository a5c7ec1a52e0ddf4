#pragma once
// Routines: C++20 coroutines that run across frames on a component, like a script's
// coroutine. Write one as a function returning Routine that co_awaits
//   NextFrame()            resume in the next frame's Routines phase
//   WaitUntil(predicate)   resume in the first Routines phase (from the next frame on) where
//                          predicate() is true; no wait at all if it is true already
//   WaitForSeconds(s)      resume once s seconds of scaled time have passed (Time::DeltaTime of
//                          each later frame is summed); never while the time scale is 0
//   another Routine        run it as a nested step, resume when it ends (its exceptions
//                          propagate to the awaiting routine)
//   WaitForRoutine(handle) resume once that separately started routine has ended or stopped
// and start it with StartRoutine(component, MyRoutine()): it runs at once up to its first wait,
// then is resumed by the scheduler in FramePhase::Routines. A routine stops (its frame is
// destroyed, locals included) when it returns, when StopRoutine/StopAllRoutines is called,
// when its component or object is destroyed (at once), or when its object is found inactive in
// the hierarchy at a Routines phase. An escaping exception is logged with the object's name and
// ends the routine. The awaitables above only compile inside a Routine.
#include <coroutine>
#include <exception>
#include <functional>

#include "engine/async/PromiseBase.h"
#include "engine/async/RoutineHandle.h"

namespace engine {

namespace detail {
struct RoutineEntry;
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type : detail::PromiseBase<promise_type> {
    detail::RoutineEntry* entry = nullptr;  //!< shared by the whole nested chain
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
    static std::coroutine_handle<> OnFinalSuspend(Handle finished) noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(_handle); }
  bool IsDone() const { return !_handle || _handle.done(); }

  // Awaiting a routine from a routine: runs it nested, up to its first wait, right away.
  bool await_ready() const noexcept { return IsDone(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const;

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// Awaitables for use inside a Routine.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> until) : predicate(std::move(until)) {}
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
  std::function<bool()> predicate;
};

struct WaitForSeconds {
  explicit WaitForSeconds(float duration) : seconds(duration) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
  float seconds;
};

struct WaitForRoutine {
  explicit WaitForRoutine(RoutineHandle awaited) : routine(awaited) {}
  bool await_ready() const { return !routine.IsRunning(); }
  void await_suspend(Routine::Handle awaiting) const noexcept;
  void await_resume() const noexcept {}
  RoutineHandle routine;
};

}  // namespace engine
