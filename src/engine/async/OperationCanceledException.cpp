/*
 * Gives the exception its fixed default text or the caller's own, returned by what().
 */
#include "engine/async/OperationCanceledException.h"

namespace engine {

OperationCanceledException::OperationCanceledException() : std::runtime_error("The operation was canceled.") {}

OperationCanceledException::OperationCanceledException(const char* message) : std::runtime_error(message) {}

}  // namespace engine
