#pragma once
// The name of a class as the game's log messages show it: the class's own name without
// namespaces ("InGameManager"). A class may choose its name with
// `static constexpr const char* kTypeName`.
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

template <class T>
std::string TypeName() {
  if constexpr (requires { T::kTypeName; }) {
    return std::string(T::kTypeName);
  } else {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    if (name.find('<') == std::string::npos) {
      const auto colon = name.rfind("::");
      if (colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
  }
}
