#pragma once
// Name generators for parameterized suites, so that `ctest -N` lists each case by what it is.
// (A generator's parameter must not be called `info`: the suite macro already uses that name.)
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// For cases that carry their own name in a `name` field.
struct ByName {
  template <typename T>
  std::string operator()(const testing::TestParamInfo<T>& testCase) const {
    return std::string(testCase.param.name);
  }
};

}  // namespace testing_support
