#pragma once
// Guarded calls into components: an escaping exception is logged (Log::Error) with the
// object's name and the callback's name, and the caller carries on. Modules that call into
// components (physics triggers, GUI, their own callbacks) go through CallGuarded.
#include <exception>
#include <string_view>

namespace engine {

class Component;

void LogComponentException(const Component& component, std::string_view callback, std::string_view what);
void LogStepException(std::string_view step, std::string_view what);

// Returns false when the call threw.
template <class F>
bool CallGuarded(const Component& component, std::string_view callback, F&& call) noexcept {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    LogComponentException(component, callback, e.what());
  } catch (...) {
    LogComponentException(component, callback, "unknown exception");
  }
  return false;
}

}  // namespace engine
