#include "engine/core/AsyncOperation.h"

#include <exception>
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
  auto callbacks = std::move(_completed);
  _completed.clear();
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (const std::exception& e) {
      LogStepException("AsyncOperation.OnCompleted", e.what());
    } catch (...) {
      LogStepException("AsyncOperation.OnCompleted", "unknown exception");
    }
  }
}

}  // namespace engine
