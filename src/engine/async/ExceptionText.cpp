/*
 * Rethrows a captured exception to learn its type: one function turns it into text, the other
 * tells a cancellation from other errors. A null pointer gives empty text or false.
 */
#include "engine/async/ExceptionText.h"

#include "engine/async/OperationCanceledException.h"

namespace engine::detail {

std::string ExceptionText(const std::exception_ptr& exception) {
  if (!exception) return {};
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

bool IsCancellation(const std::exception_ptr& exception) {
  if (!exception) return false;
  try {
    std::rethrow_exception(exception);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace engine::detail
