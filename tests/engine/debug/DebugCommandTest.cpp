/*
 * Checks debug commands from their text form to their effect on an option. ParseSet splits the
 * text into a name and a value, the caller looks up the option by that name, and Check tells
 * whether the command can run on it. Run gives the same error text as Check and changes nothing
 * when the command is refused; otherwise it writes the value or presses the button, and returns an
 * empty string.
 */
#include "engine/debug/DebugCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug/DebugOption.h"
#include "support/ParamName.h"

namespace {

using engine::DebugCommand;
using engine::DebugOption;

// Only the first equals sign separates, so a value may contain more of them. A missing sign or an
// empty name is refused, but an empty value parses; whether it suits the option is left to Check.
TEST(DebugCommandTest, ParseSetSplitsAtTheFirstEquals) {
  const auto command = DebugCommand::ParseSet("Name=a=b");
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ(command->action, DebugCommand::Action::Set);
  EXPECT_EQ(command->name, "Name");
  EXPECT_EQ(command->value, "a=b");
  EXPECT_EQ(command->Text(), "--debug-set Name=a=b");
  EXPECT_FALSE(DebugCommand::ParseSet("Name").has_value());
  EXPECT_FALSE(DebugCommand::ParseSet("=3").has_value());
  EXPECT_EQ(DebugCommand::ParseSet("Name=")->value, "");
}

// One int field, one float field and one button, recording what reaches them.
struct Entries {
  int level = 1;
  float coins = 0.0f;
  int presses = 0;
  // The callbacks capture this, so an Entries object must stay where it was built: those of a copy
  // would still read and write the original.
  DebugOption levelField = DebugOption::IntField(
                               "Level", "レベル", [this] { return level; }, [this](int v) { level = v; })
                               .WithRange(1, 24);
  DebugOption coinField = DebugOption::FloatField(
      "Coin", "コイン数", [this] { return coins; }, [this](float v) { coins = v; });
  DebugOption resetButton = DebugOption::Button("Reset", "リセット", [this] { ++presses; });

  // Matches the exact name, including case. The null returned for an unknown name is passed on to
  // Check and Run, which must turn it into an error message.
  const DebugOption* Find(const std::string& name) const {
    for (const DebugOption* option : {&levelField, &coinField, &resetButton}) {
      if (option->name == name) return option;
    }
    return nullptr;
  }
};

struct CommandCase {
  const char* name;
  DebugCommand command;
  std::string error;  //!< empty: it runs
};

class DebugCommandCheckTest : public testing::TestWithParam<CommandCase> {};

// Accepted commands are only checked here, not run. Refused ones are also run, to prove that the
// error comes back and no entry changes.
TEST_P(DebugCommandCheckTest, RefusesWhatCannotRunAndLeavesTheEntriesAlone) {
  Entries entries;
  const CommandCase& c = GetParam();
  const DebugOption* option = entries.Find(c.command.name);
  EXPECT_EQ(c.command.Check(option), c.error);
  if (!c.error.empty()) {
    EXPECT_EQ(c.command.Run(option), c.error);
    EXPECT_EQ(entries.level, 1);
    EXPECT_EQ(entries.coins, 0.0f);
    EXPECT_EQ(entries.presses, 0);
  }
}

// Level accepts -4 although its range is 1 to 24, because the range does not bind commands. The
// numeric limits are those of the stored type: 2147483648 is one more than a 32-bit int holds, and
// 1e39 exceeds the largest float, about 3.4e38. Infinity is refused as well. A command of the
// wrong kind gets a message that names the right one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugCommandCheckTest,
    testing::Values(CommandCase{"IntField", DebugCommand::Set("Level", "12"), ""},
                    CommandCase{"NegativeInt", DebugCommand::Set("Level", "-4"), ""},
                    CommandCase{"FloatField", DebugCommand::Set("Coin", "1.5e3"), ""},
                    CommandCase{"Button", DebugCommand::Press("Reset"), ""},
                    CommandCase{"UnknownSet", DebugCommand::Set("Levle", "3"),
                                "--debug-set Levle=3: there is no debug option named \"Levle\""},
                    CommandCase{"UnknownPress", DebugCommand::Press("reset"),
                                "--debug-press reset: there is no debug option named \"reset\""},
                    CommandCase{"IntWithFraction", DebugCommand::Set("Level", "1.5"),
                                "--debug-set Level=1.5: Level needs a whole number, not \"1.5\""},
                    CommandCase{"IntWithText", DebugCommand::Set("Level", "12x"),
                                "--debug-set Level=12x: Level needs a whole number, not \"12x\""},
                    CommandCase{"IntEmpty", DebugCommand::Set("Level", ""),
                                "--debug-set Level=: Level needs a whole number, not \"\""},
                    CommandCase{"IntOverflow", DebugCommand::Set("Level", "2147483648"),
                                "--debug-set Level=2147483648: Level needs a whole number, not \"2147483648\""},
                    CommandCase{"FloatText", DebugCommand::Set("Coin", "lots"),
                                "--debug-set Coin=lots: Coin needs a number, not \"lots\""},
                    CommandCase{"FloatInfinite", DebugCommand::Set("Coin", "inf"),
                                "--debug-set Coin=inf: Coin needs a number, not \"inf\""},
                    CommandCase{"FloatOverflow", DebugCommand::Set("Coin", "1e39"),
                                "--debug-set Coin=1e39: Coin needs a number, not \"1e39\""},
                    CommandCase{"SetAButton", DebugCommand::Set("Reset", "1"),
                                "--debug-set Reset=1: Reset is a button; use --debug-press Reset"},
                    CommandCase{"PressAField", DebugCommand::Press("Level"),
                                "--debug-press Level: Level is a field; use --debug-set Level=VALUE"}),
    testing_support::ByName());

TEST(DebugCommandTest, RunWritesTheParsedValueWithoutTheEditorsRange) {
  Entries entries;
  EXPECT_EQ(DebugCommand::Set("Level", "999").Run(entries.Find("Level")), "");
  EXPECT_EQ(entries.level, 999);  // like code, a command saves what it is given
  // 123456.5 has an exact float representation, so the comparison below can be exact.
  EXPECT_EQ(DebugCommand::Set("Coin", "123456.5").Run(entries.Find("Coin")), "");
  EXPECT_EQ(entries.coins, 123456.5f);
  // Each run presses once; repeating the same command is not filtered out.
  EXPECT_EQ(DebugCommand::Press("Reset").Run(entries.Find("Reset")), "");
  EXPECT_EQ(DebugCommand::Press("Reset").Run(entries.Find("Reset")), "");
  EXPECT_EQ(entries.presses, 2);
}

}  // namespace
