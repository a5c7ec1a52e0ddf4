/*
 * Decodes short byte strings with NextCodePoint and compares the code points with a table,
 * covering sequences of one to four bytes as well as truncated and stray ones.
 */
#include "engine/render/Utf8.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

std::vector<std::uint32_t> Decode(std::string_view text) {
  std::vector<std::uint32_t> out;
  // The loop has no increment of its own: NextCodePoint moves i forward. If it stayed put on bad
  // input, this would not end.
  for (std::size_t i = 0; i < text.size();) out.push_back(engine::NextCodePoint(text, i));
  return out;
}

struct Case {
  const char* name;
  std::string_view text;
  std::vector<std::uint32_t> codePoints;
};

class Utf8Test : public testing::TestWithParam<Case> {};

TEST_P(Utf8Test, DecodesEachCodePointAndAlwaysAdvances) { EXPECT_EQ(Decode(GetParam().text), GetParam().codePoints); }

// "\xE5\xAE" keeps the bits it has: 5 << 6 is 0x140, plus 0x2E gives 0x16E. A lead byte followed
// by "A" yields its own bits, 0x03, and leaves "A" to be decoded next. The literals are split
// before "A" because it would otherwise be read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    testing::Values(Case{"Ascii", "Ab1", {'A', 'b', '1'}}, Case{"TwoBytes", "\xC3\xA9", {0xE9}},  // é
                    Case{"ThreeBytes", "\xE5\xAE\x9F", {0x5B9F}},                                 // 実
                    Case{"FourBytes", "\xF0\x9F\x8E\xAE", {0x1F3AE}},                             // game controller
                    Case{"Mixed", "a\xE3\x81\x82z", {'a', 0x3042, 'z'}},                          // a あ z
                    Case{"TruncatedAtEnd", "\xE5\xAE", {0x16E}},  // lead and one of two continuations
                    Case{"LeadWithoutContinuation",
                         "\xC3"
                         "A",
                         {0x03, 'A'}},
                    Case{"StrayContinuation",
                         "\x80"
                         "A",
                         {0x80, 'A'}}),
    testing_support::ByName());

}  // namespace
