/*
 * Checks how a list of arguments becomes a CommandLine or an error text. Parse reports a fault
 * through the error member, which stays empty on success, so tests of accepted lines check it
 * along with the parsed fields. Rejected lines sit in one table with their full messages: values
 * that are missing or unreadable, options that do not go together, and unknown names. Debug
 * options are kept as an ordered list rather than as single fields.
 */
#include "CommandLine.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list holds the arguments alone, without a program name in front, so an empty list stands for
// a plain start.
CommandLine Parse(std::vector<std::string> arguments) { return CommandLine::Parse(arguments); }

TEST(CommandLineTest, NoArgumentsStartTheWindowGame) {
  const CommandLine line = Parse({});
  EXPECT_EQ(line.error, "");
  EXPECT_FALSE(line.headless);
  EXPECT_FALSE(line.autoplay);
  EXPECT_FALSE(line.showcase);
  // These fields are optional so that an option left out can be told from one given with a value.
  EXPECT_FALSE(line.matches.has_value());
  EXPECT_FALSE(line.seed.has_value());
}

TEST(CommandLineTest, HeadlessAutoplayWithEveryOption) {
  // Two values sit on their limits: 4294967295 is the largest seed, as it fills 32 unsigned bits,
  // and 0 is the smallest frame count.
  const CommandLine line = Parse({"--headless", "--autoplay", "--matches", "3", "--seed", "4294967295", "--stage", "12",
                                  "--prefs", "/tmp/p.db", "--assets", "here", "--frames", "0"});
  ASSERT_EQ(line.error, "");
  EXPECT_TRUE(line.headless);
  EXPECT_TRUE(line.autoplay);
  EXPECT_EQ(line.matches, 3);
  EXPECT_EQ(line.seed, 4294967295u);
  EXPECT_EQ(line.stage, 12);
  EXPECT_EQ(line.prefs, "/tmp/p.db");
  EXPECT_EQ(line.assets, "here");
  EXPECT_EQ(line.frames, 0);
  // No handicap was given, so the field keeps its default of 0.
  EXPECT_EQ(line.autoplayHandicap, 0);
}

TEST(CommandLineTest, AHandicapWeakensTheBuiltInPlayer) {
  EXPECT_EQ(Parse({"--headless", "--autoplay", "--autoplay-handicap", "2"}).autoplayHandicap, 2);
  // An explicit 0 is accepted and gives the same result as leaving the option out.
  const CommandLine none = Parse({"--autoplay", "--autoplay-handicap", "0"});
  EXPECT_EQ(none.error, "");
  EXPECT_EQ(none.autoplayHandicap, 0);
}

TEST(CommandLineTest, AutoplayAlsoWorksInTheWindow) {
  // Stage and seed are accepted without --headless, unlike --matches, which the error table
  // rejects in the window.
  const CommandLine line = Parse({"--autoplay", "--stage", "3", "--seed", "9"});
  EXPECT_EQ(line.error, "");
  EXPECT_TRUE(line.autoplay);
  EXPECT_FALSE(line.headless);
}

// A rejected command line and the exact message it must produce.
struct BadCase {
  std::vector<std::string> arguments;
  std::string error;
};

class CommandLineErrorTest : public testing::TestWithParam<BadCase> {};

// The whole message is compared, so any change to the wording in the parser has to be made in the
// table too.
TEST_P(CommandLineErrorTest, ReportsTheFault) {
  const CommandLine line = Parse(GetParam().arguments);
  EXPECT_EQ(line.error, GetParam().error);
}

// The cases separate faults that lie close together. "--frames -1" shows that a word starting with
// a dash is still taken as the value. "--matches 0" comes with both options it needs, so only the
// number is wrong, while "--matches 2" is a good number that lacks them. The seed 4294967296 is
// one past the limit. For --debug-set, a missing equals sign, an unknown name and an unreadable
// value each have their own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrorTest,
    testing::Values(
        BadCase{{"--frames"}, "--frames needs a count"},
        BadCase{{"--frames", "-1"}, "--frames needs a whole number of 0 or more, not \"-1\""},
        BadCase{{"--headless", "--autoplay", "--matches", "0"},
                "--matches needs a whole number of 1 or more, not \"0\""},
        BadCase{{"--stage", "two"}, "--stage needs a whole number of 1 or more, not \"two\""},
        BadCase{{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, not \"-3\""},
        BadCase{{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
        BadCase{{"--prefs"}, "--prefs needs a file"}, BadCase{{"--assets"}, "--assets needs a folder"},
        BadCase{{"--matches", "2"}, "--matches needs --headless and --autoplay"},
        BadCase{{"--headless", "--matches", "2"}, "--matches needs --headless and --autoplay"},
        BadCase{{"--showcase", "--autoplay"},
                "--showcase shows the engine showcase only; it takes no match, ad or debug options"},
        BadCase{{"--showcase", "--debug-press", "AllDelete"},
                "--showcase shows the engine showcase only; it takes no match, ad or debug options"},
        BadCase{{"--showcase", "--ad-test"},
                "--showcase shows the engine showcase only; it takes no match, ad or debug options"},
        BadCase{{"--ad-test", "--autoplay"}, "--ad-test opens the ad test screen; it takes no match options"},
        BadCase{{"--ad-test", "--stage", "4"}, "--ad-test opens the ad test screen; it takes no match options"},
        BadCase{{"--debug-set"}, "--debug-set needs NAME=VALUE"},
        BadCase{{"--debug-set", "SelectStage"}, "--debug-set needs NAME=VALUE, not \"SelectStage\""},
        BadCase{{"--debug-press"}, "--debug-press needs a NAME"},
        BadCase{{"--headless", "--debug-set", "SelectStage=3", "--debug-press", "Nothing"},
                "--debug-press Nothing: there is no debug option named \"Nothing\"; the options are "
                "AllDelete, SelectStage, SelectStageAndLevel, SecondRound, ThirdRound, FourthRound, AttackLevel, "
                "RapidFireLevel, BarrierLevel, Coin, SetInActiveAd, SetActiveAd, UpdateUI"},
        BadCase{{"--debug-set", "AttackLevel=ten"},
                "--debug-set AttackLevel=ten: AttackLevel needs a whole number, not \"ten\""},
        BadCase{{"--autoplay", "--autoplay-handicap", "-1"},
                "--autoplay-handicap needs a whole number of 0 or more, not \"-1\""},
        BadCase{{"--headless", "--autoplay-handicap", "1"}, "--autoplay-handicap needs --autoplay"},
        BadCase{{"--fast"}, "unknown option \"--fast\""}),
    [](const auto& testCase) {
      // gtest needs a different name for each case. Joining all arguments keeps apart cases that
      // begin with the same option, such as the two for --seed.
      std::string arguments;
      for (const std::string& argument : testCase.param.arguments) arguments += argument + " ";
      return testing_support::CaseName(arguments);
    });

TEST(CommandLineTest, AdTestAndOfflineGoWithTheWindowOrHeadless) {
  const CommandLine window = Parse({"--ad-test", "--offline", "--prefs", "/tmp/p.db"});
  ASSERT_EQ(window.error, "");
  EXPECT_TRUE(window.adTest);
  EXPECT_TRUE(window.offline);
  // Leaves --offline out, so the check below also shows that an ad test does not switch it on by
  // itself.
  const CommandLine headless = Parse({"--headless", "--ad-test", "--frames", "600"});
  ASSERT_EQ(headless.error, "");
  EXPECT_TRUE(headless.adTest);
  EXPECT_FALSE(headless.offline);
  EXPECT_TRUE(Parse({"--headless", "--autoplay", "--offline"}).offline)
      << "a match calls no ad: offline changes nothing";
}

TEST(CommandLineTest, DebugOptionsKeepTheirCommandLineOrder) {
  // A press stands between two sets, so collecting the commands by kind instead of in one list
  // would lose the order and fail the checks below.
  const CommandLine line = Parse(
      {"--headless", "--debug-set", "SelectStageAndLevel=33", "--debug-press", "AllDelete", "--debug-set", "Coin=5"});
  ASSERT_EQ(line.error, "");
  // Stops the test on a wrong count, because the lines after it index the list directly.
  ASSERT_EQ(line.debugCommands.size(), 3u);
  // Text gives a command back as it was typed, option and argument together.
  EXPECT_EQ(line.debugCommands[0].Text(), "--debug-set SelectStageAndLevel=33");
  EXPECT_EQ(line.debugCommands[1].Text(), "--debug-press AllDelete");
  EXPECT_EQ(line.debugCommands[2].Text(), "--debug-set Coin=5");
  // The debug panel and the frame rate display are both off unless asked for.
  EXPECT_FALSE(Parse({}).debugPanel);
  EXPECT_FALSE(Parse({}).fps);
}

TEST(CommandLineTest, UsageNamesEveryOption) {
  const std::string usage = CommandLine::Usage();
  // This list is kept by hand: a new option is checked against the usage text only once it is
  // added here.
  for (const char* option : {"--help", "--headless", "--autoplay", "--matches", "--seed", "--stage", "--prefs",
                             "--frames", "--assets", "--check-data", "--showcase", "--debug", "--fps", "--debug-set",
                             "--debug-press", "--autoplay-handicap", "--ad-test", "--offline"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
