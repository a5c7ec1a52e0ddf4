#pragma once
// The error an awaited operation ends with when its cancellation token was cancelled. Tasks
// that end with it are treated as cancelled, not faulted: they finish quietly.
#include <stdexcept>

namespace engine {

class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException();
  explicit OperationCanceledException(const char* message);
};

}  // namespace engine
