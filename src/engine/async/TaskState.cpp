/*
 * Reports a task's failure from the destructor of its shared state, the point after which no
 * handle can await it.
 */
#include "engine/async/TaskState.h"

#include <string>

#include "engine/async/ExceptionText.h"
#include "engine/core/Log.h"

namespace engine::detail {

TaskState::~TaskState() {
  // Task::await_resume sets observed before it rethrows, so an awaited failure is not logged
  // again.
  if (!exception || observed) return;
  const std::string what = ExceptionText(exception);
  if (canceled) {
    Log::Debug("Task canceled: " + what);
  } else {
    Log::Error("Unhandled exception in task: " + what);
  }
}

}  // namespace engine::detail
