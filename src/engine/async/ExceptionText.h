#pragma once
// The message of a captured exception, for the async module's log lines.
#include <exception>
#include <string>

namespace engine::detail {

std::string ExceptionText(const std::exception_ptr& exception);
bool IsCancellation(const std::exception_ptr& exception);

}  // namespace engine::detail
