#pragma once
// An opaque handle to a Java class or object held by a JavaEnvironment. It owns nothing by
// itself: whoever received it from the environment releases it there (or keeps it for good).
#include <cstdint>

struct JavaRef {
  std::uint64_t id = 0;  //!< 0 is Java's null

  bool IsNull() const { return id == 0; }
  bool operator==(const JavaRef&) const = default;
};
