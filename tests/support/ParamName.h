#pragma once
// Name generators for parameterized suites, so that `ctest -N` lists each case by what it is.
// (A generator's parameter must not be called `info`: the suite macro already uses that name.)
#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace testing_support {

// Any text as a piece of a test name: letters and digits stay, a minus sign (one that starts a
// word) reads "Minus", a point between digits "p", and every other run of characters one "_".
std::string NameFragment(std::string_view text);

// For cases that carry their own name in a `name` field.
struct ByName {
  template <typename T>
  std::string operator()(const testing::TestParamInfo<T>& testCase) const {
    return NameFragment(testCase.param.name);
  }
};

// The parts (texts, numbers) as fragments joined by "_": CaseName(2.5f, "decimals", 0) is
// "2p5_decimals_0".
template <typename... Parts>
std::string CaseName(const Parts&... parts) {
  std::string name;
  const auto append = [&name](const auto& part) {
    std::ostringstream text;
    using Part = std::decay_t<decltype(part)>;
    if constexpr (std::is_same_v<Part, bool>) {
      text << (part ? "true" : "false");
    } else if constexpr (std::is_floating_point_v<Part>) {
      // The shortest digits that read back as the same number, never an exponent.
      char digits[64];
      const auto end = std::to_chars(digits, digits + sizeof digits, part, std::chars_format::fixed).ptr;
      text << std::string_view(digits, static_cast<std::size_t>(end - digits));
    } else {
      text << part;
    }
    if (!name.empty()) name += '_';
    name += NameFragment(text.str());
  };
  (append(parts), ...);
  return name;
}

}  // namespace testing_support
