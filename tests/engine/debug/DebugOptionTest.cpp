/*
 * Checks DebugOption, which wraps a typed getter and setter, or a button action, behind one common
 * form. Field values travel as double whatever their stored type, and the factories convert at the
 * edges. Range, step and priority are optional extras added through chained calls. The range takes
 * effect in ClampForEditor, not in the setter.
 */
#include "engine/debug/DebugOption.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DebugOption;
using engine::DebugOptionKind;

TEST(DebugOptionTest, TypedFieldsPassTheirValuesThroughUnchanged) {
  int stored = 7;
  DebugOption field = DebugOption::IntField(
      "Level", "レベル", [&] { return stored; }, [&](int v) { stored = v; });
  EXPECT_EQ(field.kind, DebugOptionKind::IntField);
  EXPECT_TRUE(field.IsField());
  EXPECT_EQ(field.get(), 7.0);
  // The lowest 32-bit int. A double holds every such int exactly, so nothing is lost on the way.
  field.set(-2147483648.0);
  EXPECT_EQ(stored, -2147483648);

  float coins = 0.0f;
  DebugOption money = DebugOption::FloatField(
      "Coin", "コイン数", [&] { return coins; }, [&](float v) { coins = v; });
  // 16777217 is 2^24 + 1, halfway between two floats, and rounds to the even one, 16777216.
  money.set(16777217.0);  // not a float: the setter gets the float it rounds to
  EXPECT_EQ(coins, 16777216.0f);
  coins = 0.1f;
  // Widening a float to double is exact, so the result equals the widened 0.1f, not the double
  // 0.1.
  EXPECT_EQ(money.get(), static_cast<double>(0.1f));
}

TEST(DebugOptionTest, AButtonRunsItsAction) {
  int presses = 0;
  const DebugOption button = DebugOption::Button("Reset", "リセット", [&] { ++presses; });
  EXPECT_FALSE(button.IsField());
  button.press();
  EXPECT_EQ(presses, 1);
}

TEST(DebugOptionTest, MetadataDefaultsToStepOneWithNoRangeAndNoPriority) {
  DebugOption field = DebugOption::IntField(
      "A", "A", [] { return 0; }, [](int) {});
  EXPECT_EQ(field.increment, 1.0);
  EXPECT_FALSE(field.range.has_value());
  EXPECT_FALSE(field.sortPriority.has_value());
  // The chained calls change the option itself, so the discarded result does not matter.
  field.WithIncrement(100000).WithRange(1, 24).WithSortPriority(-3);
  EXPECT_EQ(field.increment, 100000.0);
  ASSERT_TRUE(field.range.has_value());
  EXPECT_EQ(field.range->min, 1.0);
  EXPECT_EQ(field.range->max, 24.0);
  EXPECT_EQ(field.sortPriority, -3);
}

struct ClampCase {
  const char* name;
  DebugOptionKind kind;
  bool ranged;
  double in;
  double out;
};

class DebugOptionClampTest : public testing::TestWithParam<ClampCase> {};

// Options are built with dummy callbacks, since clamping depends only on the kind, the range and
// the number given.
TEST_P(DebugOptionClampTest, TheEditorKeepsValuesInsideTheRange) {
  const ClampCase& c = GetParam();
  DebugOption option = c.kind == DebugOptionKind::IntField ? DebugOption::IntField(
                                                                 "I", "I", [] { return 0; }, [](int) {})
                                                           : DebugOption::FloatField(
                                                                 "F", "F", [] { return 0.0f; }, [](float) {});
  if (c.ranged) option.WithRange(1, 24);
  EXPECT_EQ(option.ClampForEditor(c.in), c.out);
}

// Int fields drop the fraction even inside the range, so 3.9 becomes 3, while float fields keep
// 2.5. Values outside go to the nearest bound: 0 to 1, 99.5 to 24. Without a range, -5 and 1e9
// pass through.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugOptionClampTest,
    testing::Values(ClampCase{"IntInside", DebugOptionKind::IntField, true, 12, 12},
                    ClampCase{"IntAtMin", DebugOptionKind::IntField, true, 1, 1},
                    ClampCase{"IntBelowMin", DebugOptionKind::IntField, true, 0, 1},
                    ClampCase{"IntAboveMax", DebugOptionKind::IntField, true, 25, 24},
                    ClampCase{"IntFractionTruncated", DebugOptionKind::IntField, true, 3.9, 3},
                    ClampCase{"IntUnrangedKeepsNegatives", DebugOptionKind::IntField, false, -5, -5},
                    ClampCase{"FloatUnrangedUnchanged", DebugOptionKind::FloatField, false, 1e9, 1e9},
                    ClampCase{"FloatKeepsFraction", DebugOptionKind::FloatField, true, 2.5, 2.5},
                    ClampCase{"FloatAboveMax", DebugOptionKind::FloatField, true, 99.5, 24}),
    testing_support::ByName());

}  // namespace
