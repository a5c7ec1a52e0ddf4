#pragma once
// Guarded calls into components: an escaping exception is logged (Log::Error) with the
// object's name and the callback's name, and the caller carries on. Modules that call into
// components (physics triggers, GUI, their own callbacks) go through CallGuarded.
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Component;

void LogComponentException(const Component& component, std::string_view callback, std::string_view what);
void LogStepException(std::string_view step, std::string_view what);

// Runs call; an exception escaping it goes no further: report gets its text (what(), or
// "unknown exception"). Returns false when the call threw. Every "log it and carry on" in
// the engine goes through here.
template <class Report, class F>
bool CallCatching(Report&& report, F&& call) noexcept {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    report(std::string_view(e.what()));
  } catch (...) {
    report(std::string_view("unknown exception"));
  }
  return false;
}

// Returns false when the call threw.
template <class F>
bool CallGuarded(const Component& component, std::string_view callback, F&& call) noexcept {
  return CallCatching([&](std::string_view what) { LogComponentException(component, callback, what); },
                      std::forward<F>(call));
}

}  // namespace engine
