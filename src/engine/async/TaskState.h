#pragma once
// Result slot shared by a Task's frame and its handles (internal to engine/async). When the
// last owner lets go of a task that ended with an exception nobody awaited, the exception is
// logged: at error level, or at debug level for a cancellation.
#include <coroutine>
#include <exception>

namespace engine::detail {

struct TaskState {
  TaskState() = default;
  TaskState(const TaskState&) = delete;
  TaskState& operator=(const TaskState&) = delete;
  ~TaskState();

  bool done = false;
  bool canceled = false;  //!< ended with OperationCanceledException
  bool observed = false;  //!< someone awaited the result
  std::exception_ptr exception;
  std::coroutine_handle<> continuation;
};

}  // namespace engine::detail
