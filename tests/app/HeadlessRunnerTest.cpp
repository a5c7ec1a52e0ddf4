#include "HeadlessRunner.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameDataLoader.h"
#include "data/ProgressionFormulas.h"
#include "data/ShippedAssets.h"
#include "data/StandardSaveData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using data_testing::ShippedAssetsDir;

HeadlessRunner::Options Autoplay(int matches, std::uint32_t seed) {
  HeadlessRunner::Options options;
  options.assets = ShippedAssetsDir();
  options.autoplay = true;
  options.matches = matches;
  options.seed = seed;
  return options;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Runs and returns the printed lines; fails the test on a non-zero status or any error text.
std::vector<std::string> RunOk(const HeadlessRunner::Options& options) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(HeadlessRunner::Run(options, out, err), 0) << err.str();
  return Lines(out.str());
}

TEST(HeadlessRunnerTest, AnAutoplayMatchReachesItsEndPanelAndPrintsOneWellFormedLine) {
  std::ostringstream out;
  std::ostringstream err;
  HeadlessRunner::RunStats stats;
  ASSERT_EQ(HeadlessRunner::Run(Autoplay(1, 1), out, err, &stats), 0) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json line = nlohmann::json::parse(lines[0]);
  const std::vector<std::string> keys = {
      "match",           "stage",          "result",  "score",       "coins",          "blocks",       "frames",
      "playerBarrierHp", "enemyBarrierHp", "balance", "attackLevel", "rapidFireLevel", "barrierLevel", "totalFrames"};
  ASSERT_EQ(line.size(), keys.size()) << lines[0];
  for (const std::string& key : keys) ASSERT_TRUE(line.contains(key)) << key;
  EXPECT_EQ(line["match"], 1);
  EXPECT_EQ(line["stage"], 1);
  EXPECT_GT(line["frames"].get<int>(), 0);
  // Every frame the run stepped, the title and panels around the match included: the run ends
  // on the frame that wrote its last line.
  EXPECT_GT(line["totalFrames"].get<std::int64_t>(), line["frames"].get<std::int64_t>());
  EXPECT_EQ(line["totalFrames"].get<std::int64_t>(), stats.frames);
  EXPECT_GE(line["blocks"].get<int>(), 0);
  const float score = line["score"].get<float>();
  const float coins = line["coins"].get<float>();
  // The end panel banks the score, doubled on a clear; the fallen barrier decides the result.
  if (line["result"] == "clear") {
    EXPECT_EQ(line["enemyBarrierHp"].get<float>(), 0.0f);
    EXPECT_GT(line["playerBarrierHp"].get<float>(), 0.0f);
    EXPECT_EQ(coins, score * 2.0f);
  } else {
    ASSERT_EQ(line["result"], "over") << lines[0];
    EXPECT_EQ(line["playerBarrierHp"].get<float>(), 0.0f);
    EXPECT_GT(line["enemyBarrierHp"].get<float>(), 0.0f);
    EXPECT_EQ(coins, score);
  }
}

TEST(HeadlessRunnerTest, TheSameSeedGivesTheSameLinesByteForByte) {
  std::ostringstream first;
  std::ostringstream second;
  std::ostringstream err;
  ASSERT_EQ(HeadlessRunner::Run(Autoplay(2, 7), first, err), 0) << err.str();
  ASSERT_EQ(HeadlessRunner::Run(Autoplay(2, 7), second, err), 0) << err.str();
  EXPECT_EQ(Lines(first.str()).size(), 2u);
  EXPECT_EQ(first.str(), second.str());
}

TEST(HeadlessRunnerTest, MatchesFollowOneAnotherThroughTheSavedProgress) {
  testing_support::TempDir dir;
  HeadlessRunner::Options options = Autoplay(2, 3);
  options.stage = 5;
  options.prefs = dir.Path() / "prefs.db";
  const std::vector<std::string> lines = RunOk(options);
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json first = nlohmann::json::parse(lines[0]);
  const nlohmann::json second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(first["stage"], 5);
  EXPECT_EQ(first["match"], 1);
  EXPECT_EQ(second["match"], 2);
  // A clear saves the next stage; the second match plays it.
  EXPECT_EQ(second["stage"].get<int>(), first["result"] == "clear" ? 6 : 5);
  EXPECT_GE(second["totalFrames"].get<std::int64_t>(),
            first["totalFrames"].get<std::int64_t>() + second["frames"].get<std::int64_t>());

  // Everything banked is in the file, less what the title spent on levels between the matches.
  engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(*options.prefs));
  GameDataLoadResult loaded = LoadGameData(ShippedAssetsDir());
  ASSERT_TRUE(loaded.Ok());
  const CharacterParamTable& table = *loaded.data->characterParamTable;
  float spent = 0.0f;
  for (int level = 1; level < StandardSaveData::LoadAttackLevel(); ++level)
    spent += ProgressionFormulas::GetAttackCost(table, level);
  for (int level = 1; level < StandardSaveData::LoadBarrierLevel(); ++level)
    spent += ProgressionFormulas::GetBarrierCost(table, level);
  for (int level = 1; level < StandardSaveData::LoadRapidFireLevel(); ++level)
    spent += ProgressionFormulas::GetRapidFireCost(table, level);
  EXPECT_EQ(StandardSaveData::LoadCoin() + spent, first["coins"].get<float>() + second["coins"].get<float>());
  EXPECT_EQ(StandardSaveData::LoadStageLevel(), second["stage"].get<int>() + (second["result"] == "clear" ? 1 : 0));
  // The last line reports the progress the title's purchases after the second match left.
  EXPECT_EQ(second["balance"].get<float>(), StandardSaveData::LoadCoin());
  EXPECT_EQ(second["attackLevel"].get<int>(), StandardSaveData::LoadAttackLevel());
  EXPECT_EQ(second["rapidFireLevel"].get<int>(), StandardSaveData::LoadRapidFireLevel());
  EXPECT_EQ(second["barrierLevel"].get<int>(), StandardSaveData::LoadBarrierLevel());
  // The title spent the first match's coins on levels before the second match began.
  EXPECT_LT(first["balance"].get<float>(), first["coins"].get<float>());
  engine::PlayerPrefs::SetStore(nullptr);
}

TEST(HeadlessRunnerTest, AHandicappedPlayerPlaysTheSameSeedDifferentlyAndItsMatchesStillEnd) {
  HeadlessRunner::Options options = Autoplay(2, 11);
  options.stage = 6;
  const std::vector<std::string> full = RunOk(options);
  options.autoplayHandicap = 3;
  const std::vector<std::string> weaker = RunOk(options);
  ASSERT_EQ(weaker.size(), 2u);
  EXPECT_NE(weaker, full);
  EXPECT_EQ(RunOk(options), weaker);
}

TEST(HeadlessRunnerTest, ADebugStageChoicePlaysThatStageAtItsRecommendedLevels) {
  HeadlessRunner::Options options = Autoplay(1, 0);
  options.debug.commands = {engine::DebugCommand::Set("SelectStageAndLevel", "12")};
  const std::vector<std::string> lines = RunOk(options);
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json line = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(line["stage"], 12);
  // The match was played at attack 11, barrier 10, rapid fire 6 with no coins; the line shows
  // the levels after the title spent what the match banked.
  GameDataLoadResult loaded = LoadGameData(ShippedAssetsDir());
  ASSERT_TRUE(loaded.Ok());
  const CharacterParamTable& table = *loaded.data->characterParamTable;
  const int attack = line["attackLevel"].get<int>(), barrier = line["barrierLevel"].get<int>();
  const int rapidFire = line["rapidFireLevel"].get<int>();
  ASSERT_GE(attack, 11);
  ASSERT_GE(barrier, 10);
  ASSERT_GE(rapidFire, 6);
  float spent = 0.0f;
  for (int level = 11; level < attack; ++level) spent += ProgressionFormulas::GetAttackCost(table, level);
  for (int level = 10; level < barrier; ++level) spent += ProgressionFormulas::GetBarrierCost(table, level);
  for (int level = 6; level < rapidFire; ++level) spent += ProgressionFormulas::GetRapidFireCost(table, level);
  EXPECT_EQ(line["balance"].get<float>() + spent, line["coins"].get<float>());
}

TEST(HeadlessRunnerTest, WithoutAutoplayTheMatchWaitsAtItsStartPanel) {
  HeadlessRunner::Options options;
  options.assets = ShippedAssetsDir();
  options.frames = 120;
  EXPECT_TRUE(RunOk(options).empty());
}

// Runs in which both paddles ended up in the lane of one deleting gate: the built-in player
// waited under enemy balls that the gate took, its own shots up that lane died in the same gate,
// and the enemy, following them, fired into it too. Neither barrier was hit again.
struct EndingCase {
  const char* name;
  int matches;
  std::uint32_t seed;
  std::optional<int> stage;  //!< with the levels below saved, and no coins
  int attackLevel = 1;
  int rapidFireLevel = 1;
  int barrierLevel = 1;
};

class HeadlessRunnerEndingTest : public testing::TestWithParam<EndingCase> {};

TEST_P(HeadlessRunnerEndingTest, EveryMatchEnds) {
  const EndingCase& c = GetParam();
  testing_support::TempDir dir;
  HeadlessRunner::Options options = Autoplay(c.matches, c.seed);
  if (c.stage) {
    options.prefs = dir.Path() / "prefs.db";
    engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(*options.prefs));
    StandardSaveData::SaveStageLevel(*c.stage);
    StandardSaveData::SaveCoin(0.0f);
    StandardSaveData::SaveAttackLevel(c.attackLevel);
    StandardSaveData::SaveRapidFireLevel(c.rapidFireLevel);
    StandardSaveData::SaveBarrierLevel(c.barrierLevel);
    engine::PlayerPrefs::SetStore(nullptr);
  }
  EXPECT_EQ(RunOk(options).size(), static_cast<std::size_t>(c.matches));
}

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessRunnerEndingTest,
                         testing::Values(EndingCase{"ThirtyMatchesFromAFreshStart", 30, 4, std::nullopt},
                                         EndingCase{"StageEightWithoutRapidFire", 1, 1, 8, 9, 1, 10}),
                         testing_support::ByName());

// Past the int range the enemy's levels stay at its top: infinite attack and barrier. The
// barrier cannot be worn down; the first enemy ball through ends the match.
TEST(HeadlessRunnerTest, AStageFarBeyondTheTablesEndsInAGameOver) {
  HeadlessRunner::Options options = Autoplay(1, 1);
  options.stage = 1245;
  const std::vector<std::string> lines = RunOk(options);
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json line = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(line["stage"], 1245);
  EXPECT_EQ(line["result"], "over");
  EXPECT_EQ(line["enemyBarrierHp"], "Infinity");
  EXPECT_EQ(line["playerBarrierHp"], 0);
}

TEST(HeadlessRunnerTest, ValuesThatAreNoFiniteNumberStayValidJson) {
  HeadlessRunner::MatchResult result;
  result.score = std::numeric_limits<float>::quiet_NaN();
  result.playerBarrierHp = -std::numeric_limits<float>::infinity();
  result.enemyBarrierHp = std::numeric_limits<float>::infinity();
  const std::string text = HeadlessRunner::ToJson(result);
  ASSERT_TRUE(nlohmann::json::accept(text)) << text;
  const nlohmann::json line = nlohmann::json::parse(text);
  EXPECT_EQ(line["score"], "NaN");
  EXPECT_EQ(line["playerBarrierHp"], "-Infinity");
  EXPECT_EQ(line["enemyBarrierHp"], "Infinity");
  EXPECT_EQ(line["coins"], 0);
}

TEST(HeadlessRunnerTest, BrokenAssetsStopBeforeTheFirstFrame) {
  testing_support::TempDir dir;
  HeadlessRunner::Options options = Autoplay(1, 1);
  options.assets = dir.Path();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(HeadlessRunner::Run(options, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("ball.json"), std::string::npos) << err.str();
}

TEST(HeadlessRunnerTest, JsonNumbersUseTheirShortestExactForm) {
  HeadlessRunner::MatchResult result;
  result.match = 2;
  result.stage = 31;
  result.clear = false;
  result.score = 150.0f;
  result.coins = 150.0f;
  result.blocks = 4;
  result.frames = 3601;
  result.playerBarrierHp = 0.0f;
  result.enemyBarrierHp = 14.999814f;
  result.balance = 16777216.0f;
  result.attackLevel = 7;
  result.rapidFireLevel = 24;
  result.barrierLevel = 3;
  result.totalFrames = 5000000000;
  EXPECT_EQ(HeadlessRunner::ToJson(result),
            "{\"match\":2,\"stage\":31,\"result\":\"over\",\"score\":150,\"coins\":150,\"blocks\":4,\"frames\":3601,"
            "\"playerBarrierHp\":0,\"enemyBarrierHp\":14.999814,\"balance\":16777216,\"attackLevel\":7,"
            "\"rapidFireLevel\":24,\"barrierLevel\":3,\"totalFrames\":5000000000}");
}

// A save that cannot be used is never replaced by a run on defaults: the runner refuses.
TEST(HeadlessRunnerRefusal, AProgressFileInUseByAnotherGameStopsTheRunWithItsReason) {
  testing_support::TempDir dir;
  HeadlessRunner::Options options = Autoplay(1, 1);
  options.prefs = dir.Path() / "prefs.db";
  engine::SqlitePreferenceStore running(*options.prefs);
  ASSERT_TRUE(running.SetInt(StandardSaveData::KeyStageLevel, 7));
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_NE(HeadlessRunner::Run(options, out, err), 0);
  EXPECT_TRUE(out.str().empty());
  EXPECT_NE(err.str().find("another running game is using it"), std::string::npos) << err.str();
  EXPECT_EQ(running.GetInt(StandardSaveData::KeyStageLevel, 0), 7);
}

}  // namespace
