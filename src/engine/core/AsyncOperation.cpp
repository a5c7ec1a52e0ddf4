/*
 * Holds completion callbacks until Finish marks the operation done, then runs them in order of
 * registration; later ones run at once.
 */
#include "engine/core/AsyncOperation.h"

#include <utility>

#include "engine/core/Guard.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (!callback) return;
  if (_done) {
    callback();
    return;
  }
  _completed.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
  _progress = 1.0f;
  _done = true;
  // Taken out first, so a second Finish would not run them again.
  auto callbacks = std::move(_completed);
  _completed.clear();
  for (auto& callback : callbacks) {
    CallCatching([](std::string_view what) { LogStepException("AsyncOperation.OnCompleted", what); }, callback);
  }
}

}  // namespace engine
