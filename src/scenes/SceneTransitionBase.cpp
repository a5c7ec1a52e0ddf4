/*
 * Turns the mangled name of an expected argument type into readable form for the error log.
 */
#include "scenes/SceneTransitionBase.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/core/Log.h"

void SceneTransitionBase::LogDifferentArg(const char* expectedTypeName) {
  int status = 0;
  // The demangler allocates the buffer with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(expectedTypeName, nullptr, nullptr, &status),
                                                   std::free);
  const std::string name = status == 0 && demangled ? demangled.get() : expectedTypeName;
  engine::Log::Error(name + " is different arg");
}
