#pragma once
// What the promises of Routine and Task share: both return no value and both end at a final
// suspension point that hands control on to a continuation of their own choosing (the
// awaiting coroutine, or nothing). A promise derives from PromiseBase<itself> and defines
//   static std::coroutine_handle<> OnFinalSuspend(std::coroutine_handle<Promise> finished) noexcept;
// which runs at that point and returns the coroutine to resume next (std::noop_coroutine() for
// none). The frame stays suspended there unless OnFinalSuspend destroys it.
#include <coroutine>

namespace engine::detail {

template <typename Promise>
struct PromiseBase {
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> finished) noexcept {
      return Promise::OnFinalSuspend(finished);
    }
    void await_resume() const noexcept {}
  };

  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
};

}  // namespace engine::detail
