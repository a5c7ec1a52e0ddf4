/*
 * Checks how numbers become display text and how that text is placed into templates. Fixed rounds
 * to a set number of decimals, General picks the short form, and Apply parses placeholders and
 * gives the same results for them.
 */
#include "common/Format.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FixedCase {
  float value;
  int decimals;
  const char* expected;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsHalfAwayFromZeroOnTheExactValue) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(Format::Fixed(c.value, c.decimals), c.expected) << c.value << " F" << c.decimals;
}

// Ties such as 2.5 and 0.125 are exact in binary and go away from zero, where rounding to even
// would give 2 and 0.12. A carry may add a digit, as 9.96 becomes 10.0. A result of zero loses its
// minus sign. 16777217 is already 16777216 as a float before it is formatted.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(FixedCase{2.5f, 0, "3"}, FixedCase{0.125f, 2, "0.13"}, FixedCase{-2.5f, 0, "-3"},
                      FixedCase{0.5f, 0, "1"}, FixedCase{1.5f, 0, "2"}, FixedCase{2.4999998f, 0, "2"},
                      // 2.675f is 2.67499995...: the exact value decides, not its short text.
                      FixedCase{2.675f, 2, "2.67"}, FixedCase{0.25f, 1, "0.3"}, FixedCase{9.96f, 1, "10.0"},
                      FixedCase{999.6f, 0, "1000"}, FixedCase{1.0f, 2, "1.00"}, FixedCase{0.0f, 0, "0"},
                      FixedCase{-0.4f, 0, "0"}, FixedCase{-0.0f, 1, "0.0"}, FixedCase{-1.25f, 1, "-1.3"},
                      FixedCase{1e10f, 0, "10000000000"}, FixedCase{16777217.0f, 0, "16777216"},
                      FixedCase{123456.789f, 1, "123456.8"}),
    [](const auto& testCase) {
      return testing_support::CaseName(testCase.param.value, "F" + std::to_string(testCase.param.decimals));
    });

TEST(FormatTest, NonFiniteValuesHaveNames) {
  EXPECT_EQ(Format::Fixed(std::numeric_limits<float>::quiet_NaN(), 1), "NaN");
  EXPECT_EQ(Format::Fixed(std::numeric_limits<float>::infinity(), 0), "Infinity");
  EXPECT_EQ(Format::Fixed(-std::numeric_limits<float>::infinity(), 0), "-Infinity");
}

// General gives 0.1f as its short text and not its exact binary value, yet writes 1e20f out in
// full without an exponent.
TEST(FormatTest, IntegersAndGeneralFloats) {
  EXPECT_EQ(Format::Integer(0), "0");
  EXPECT_EQ(Format::Integer(-42), "-42");
  EXPECT_EQ(Format::Integer(9223372036854775807LL), "9223372036854775807");
  EXPECT_EQ(Format::General(3.0f), "3");
  EXPECT_EQ(Format::General(1.5f), "1.5");
  EXPECT_EQ(Format::General(0.1f), "0.1");
  EXPECT_EQ(Format::General(-2.25f), "-2.25");
  EXPECT_EQ(Format::General(1e20f), "100000002004087734272");
}

// Arguments can repeat and come in any order, and markup around them is copied through. F2 also
// works on an integer, so 3 becomes 3.00.
TEST(FormatTest, ApplyFillsNumberedPlaceholders) {
  EXPECT_EQ(Format::Apply("STAGE {0}", {7}), "STAGE 7");
  EXPECT_EQ(Format::Apply("{0:F1}<size=80%>/sec</size>", {0.25f}), "0.3<size=80%>/sec</size>");
  EXPECT_EQ(Format::Apply("{0:F0}<size=80%>Hit!</size>", {99.5f}), "100<size=80%>Hit!</size>");
  EXPECT_EQ(Format::Apply("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
  EXPECT_EQ(Format::Apply("{0:F2}", {3}), "3.00");
  EXPECT_EQ(Format::Apply("{0}", {2.5f}), "2.5");
}

// Doubled braces become single ones and their content is not substituted. With one argument, an
// index out of range, a name, an unsupported format and an unclosed brace are each copied
// unchanged instead of failing.
TEST(FormatTest, ApplyKeepsLiteralBracesAndBadPlaceholders) {
  EXPECT_EQ(Format::Apply("{{0}} is {0}", {1}), "{0} is 1");
  EXPECT_EQ(Format::Apply("{2} {x} {0:G2} {0", {1}), "{2} {x} {0:G2} {0");
}

}  // namespace
