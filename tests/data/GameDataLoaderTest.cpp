/*
 * Exercises LoadGameData against real data: a test copies the shipped assets into a temporary
 * folder, spoils part of that copy and then loads it. The edit helpers read a JSON file, let a
 * callback change it and write it back, so the loader sees the result only once the file is on
 * disk. The fault table drives one shared test body that expects exactly one error per broken
 * field, with its file, place and message. The later tests cover web addresses, several faults in
 * one load, checks that span two files, an empty folder and records shared between stages.
 */
#include "data/GameDataLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ShippedAssets.h"
#include "support/ParamName.h"
#include "support/TempDir.h"
#include "support/WebAddressCases.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Parsing throws on text that is not valid JSON, and an unopened file reads as empty text, so a
// wrong path fails the test here instead of passing as an unedited file.
json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the loader opens the file. Existing content is replaced, and binary mode keeps the bytes exactly
// as given.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
void WriteJson(const fs::path& path, const json& value) { WriteText(path, value.dump(2)); }

// The callback gets the parsed value by reference, so its changes are what is written back. The
// whole file is rewritten, but fields the callback leaves alone keep their values.
void EditJson(const fs::path& path, const std::function<void(json&)>& edit) {
  json value = ReadJson(path);
  edit(value);
  WriteJson(path, value);
}

// Puts text the JSON library would never write (a number no double holds, nesting it refuses to
// build) in place of one field's value.
void EditJsonRaw(const fs::path& path, const std::function<void(json&)>& mark, const std::string& raw) {
  // The mark callback must store the string @raw@ in the one field to be replaced. The swap
  // happens on the dumped text, after the JSON library has done its part, so the library never
  // sees the raw value.
  json value = ReadJson(path);
  mark(value);
  std::string text = value.dump(2);
  // The quotes belong to the marker because the dump writes the string with them. Replacing them
  // too leaves the raw text as a bare value: "speed": "@raw@" becomes "speed": 1e400.
  const std::string marker = "\"@raw@\"";
  // Only the first marker is replaced. If the callback set none, find returns npos and replace
  // throws, so the test cannot go on with an unspoiled file.
  text.replace(text.find(marker), marker.size(), raw);
  WriteText(path, text);
}

// Nested(2) gives "[[]]". The text is built directly, without a JSON value that deep. The depth
// must not be negative, since the cast would turn it into a huge length.
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// One fault and the error it must cause. The file and field are compared whole, while where and
// message need only occur in the error. An empty where or message therefore accepts any text, but
// an empty field demands that the error names no field.
struct BreakCase {
  std::string name;
  std::function<void(const fs::path& assets)> breakIt;
  std::string file;
  std::string where;  // a part of DataError::where
  std::string field;
  std::string message;  // a part of the message
};

class LoaderFaultTest : public ::testing::TestWithParam<BreakCase> {};

// Each case gets its own copy of the assets, so faults cannot add up between cases.
TEST_P(LoaderFaultTest, OneBrokenFieldStopsLoadingAndIsNamed) {
  testing_support::TempDir dir;
  data_testing::CopyShippedAssets(dir.Path());
  GetParam().breakIt(dir.Path());
  const GameDataLoadResult result = LoadGameData(dir.Path());
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.data, nullptr);  // nothing half-loaded
  // Exactly one error also shows that the fault sets off no follow-on errors elsewhere. The
  // assertion must stop the test here, because the next line reads the first entry.
  ASSERT_EQ(result.errors.size(), 1u) << result.ErrorText();
  const DataError& error = result.errors[0];
  EXPECT_EQ(error.file, GetParam().file);
  EXPECT_NE(error.where.find(GetParam().where), std::string::npos) << error.ToString();
  EXPECT_EQ(error.field, GetParam().field) << error.ToString();
  EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.ToString();
}

// Each case leaves the assets valid except for one fault. Paths inside the callbacks are joined
// part by part, while the expected file is written with forward slashes relative to the assets
// folder.
INSTANTIATE_TEST_SUITE_P(
    Faults, LoaderFaultTest,
    ::testing::Values(
        BreakCase{"MissingFile", [](const fs::path& a) { fs::remove(a / "data" / "ball.json"); }, "data/ball.json", "",
                  "", "file not found"},
        BreakCase{"MalformedJson", [](const fs::path& a) { WriteText(a / "data" / "paddle.json", "{\"speed\": 1,"); },
                  "data/paddle.json", "", "", "malformed JSON"},
        BreakCase{"MissingField",
                  [](const fs::path& a) { EditJson(a / "data" / "ball.json", [](json& j) { j.erase("waitTime"); }); },
                  "data/ball.json", "ball", "waitTime", "is missing"},
        BreakCase{"MistypedField",
                  [](const fs::path& a) {
                    // The index counts from 0 and the stage number from 1, so entry 3 is reported
                    // as stage 4.
                    EditJson(a / "data" / "stages.json", [](json& j) { j["stages"][3]["attackLevel"] = "four"; });
                  },
                  "data/stages.json", "stages[3] (stage 4)", "attackLevel", "expected an integer, got a string"},
        BreakCase{"OutOfRange",
                  [](const fs::path& a) {
                    EditJson(a / "data" / "items.json", [](json& j) { j["presets"]["late"]["itemPopRate"] = 150; });
                  },
                  "data/items.json", "presets.late", "itemPopRate", "at most 100"},
        BreakCase{"UnknownField",
                  [](const fs::path& a) { EditJson(a / "data" / "paddle.json", [](json& j) { j["sped"] = 2; }); },
                  "data/paddle.json", "paddle", "sped", "not a known field"},
        BreakCase{"EmptyTable",
                  [](const fs::path& a) {
                    EditJson(a / "data" / "character_params.json", [](json& j) { j["attack"] = json::array(); });
                  },
                  "data/character_params.json", "table", "attack", "must not be empty"},
        BreakCase{"RisingRapidFire",
                  [](const fs::path& a) {
                    // Row 5 is raised to 5.0 to break the rule that intervals fall from row to
                    // row. The error must name the row that rises, not the one before it.
                    EditJson(a / "data" / "character_params.json", [](json& j) { j["rapidFire"][5]["element"] = 5.0; });
                  },
                  "data/character_params.json", "rapidFire[5]", "element", "intervals fall"},
        BreakCase{"EmptyStageList",
                  [](const fs::path& a) {
                    EditJson(a / "data" / "stages.json", [](json& j) { j["stages"] = json::array(); });
                  },
                  "data/stages.json", "stages", "stages", "must not be empty"},
        BreakCase{"UnknownGateType",
                  [](const fs::path& a) {
                    // The layer and the property are found by name, so their order in the map file
                    // does not matter. If neither were found, the file would stay valid and the
                    // test would fail on the missing error.
                    EditJson(a / "stages" / "stage03.tmj", [](json& j) {
                      for (json& layer : j["layers"]) {
                        if (layer["name"] != "gates") continue;
                        for (json& p : layer["objects"][0]["properties"]) {
                          if (p["name"] == "gateType") p["value"] = "Teleport";
                        }
                      }
                    });
                  },
                  "stages/stage03.tmj", "object", "gateType", "unknown gate type \"Teleport\""},
        BreakCase{"StageWithoutBlocks",
                  [](const fs::path& a) {
                    // The layer stays and only its objects go, so the error concerns the map as a
                    // whole instead of a single object.
                    EditJson(a / "stages" / "stage01.tmj", [](json& j) {
                      for (json& layer : j["layers"]) {
                        if (layer["name"] == "blocks") layer["objects"] = json::array();
                      }
                    });
                  },
                  "stages/stage01.tmj", "map", "layers", "no block"},
        BreakCase{"LayoutNotFound",
                  [](const fs::path& a) {
                    EditJson(a / "data" / "stages.json", [](json& j) { j["stages"][0]["stage"] = "stage99.tmj"; });
                  },
                  "data/stages.json", "stages[0]", "stage", "not found"},
        BreakCase{"LayoutPathClimbsOut",
                  [](const fs::path& a) {
                    // Seen from the stages folder, this path leads to a file that exists. The
                    // refusal must therefore come from the rule against separators, not from a
                    // failed lookup.
                    EditJson(a / "data" / "stages.json",
                             [](json& j) { j["stages"][0]["stage"] = "../data/ball.json"; });
                  },
                  "data/stages.json", "stages[0]", "stage", "no path separator"},
        BreakCase{"UnknownItemPreset",
                  [](const fs::path& a) {
                    // The name must match one of the presets in items.json, yet the error belongs
                    // to stages.json, where the reference stands.
                    EditJson(a / "data" / "stages.json", [](json& j) { j["stages"][2]["itemData"] = "rare"; });
                  },
                  "data/stages.json", "stages[2]", "itemData", "unknown item preset \"rare\""},
        BreakCase{"NotAWebAddress",
                  [](const fs::path& a) {
                    EditJson(a / "data" / "settings.json", [](json& j) { j["siteBaseUrl"] = "file:///etc"; });
                  },
                  "data/settings.json", "settings", "siteBaseUrl", "must be an https:// address"},
        BreakCase{"AppKeyWithASpace",
                  [](const fs::path& a) {
                    EditJson(a / "data" / "settings.json", [](json& j) { j["androidAppKey"] = "abc def"; });
                  },
                  "data/settings.json", "settings", "androidAppKey", "letters, digits"},
        BreakCase{
            "EmptyAppKey",
            [](const fs::path& a) { EditJson(a / "data" / "settings.json", [](json& j) { j["androidAppKey"] = ""; }); },
            "data/settings.json", "settings", "androidAppKey", ""},
        BreakCase{"NegativeBannerRatio",
                  [](const fs::path& a) {
                    EditJson(a / "data" / "settings.json", [](json& j) { j["drawBannerHeightRatio"] = -1; });
                  },
                  "data/settings.json", "settings", "drawBannerHeightRatio", ""},
        BreakCase{
            "BannerRatioMissing",
            [](const fs::path&
                   a) { EditJson(a / "data" / "settings.json", [](json& j) { j.erase("drawBannerHeightRatio"); }); },
            "data/settings.json", "settings", "drawBannerHeightRatio", ""},
        BreakCase{"NumberBeyondADouble",
                  [](const fs::path& a) {
                    // A double ends near 1.8e308, so 1e400 already fails while the text is parsed.
                    // No field has been looked at by then, which is why the expected where and
                    // field are empty.
                    EditJsonRaw(a / "data" / "ball.json", [](json& j) { j["speed"] = "@raw@"; }, "1e400");
                  },
                  "data/ball.json", "", "", "malformed JSON"},
        BreakCase{"ArraysNestedSixtyThousandDeep",
                  [](const fs::path& a) {
                    // The depth is far past the limit of 64. The error is about the file as a
                    // whole, so it names no field even though only one colour entry was replaced.
                    EditJsonRaw(a / "data" / "block.json", [](json& j) { j["defaultBlockColor"][0] = "@raw@"; },
                                Nested(60000));
                  },
                  "data/block.json", "", "", "nested deeper than 64 levels"},
        BreakCase{"IntegerBeyondItsType",
                  [](const fs::path& a) {
                    // 4294967298 is 2^32 + 2. Cut down to 32 bits it would become 2, a believable
                    // level, so the range has to be checked before the value is narrowed.
                    EditJson(a / "data" / "stages.json", [](json& j) { j["stages"][1]["attackLevel"] = 4294967298u; });
                  },
                  "data/stages.json", "stages[1]", "attackLevel", "at most 2147483647"},
        BreakCase{"GateCountBeyondTheBallsInPlay",
                  [](const fs::path& a) {
                    // This count is the largest 32-bit int, so it passes the type's range and only
                    // the tighter limit of 500 can stop it.
                    EditJson(a / "data" / "gate.json", [](json& j) { j["increaseDatas"][0]["count"] = 2147483647; });
                  },
                  "data/gate.json", "increaseDatas[0]", "count", "at most 500"},
        BreakCase{"RateBeyondAFloat",
                  [](const fs::path& a) {
                    // 1e300 is a valid double but lies far beyond the largest float, about 3.4e38.
                    // The field name carries the index of the list entry at fault.
                    EditJson(a / "data" / "items.json",
                             [](json& j) { j["presets"]["late"]["boostBarSpeedRateList"][0] = 1e300; });
                  },
                  "data/items.json", "presets.late", "boostBarSpeedRateList[0]", "expected a number"},
        BreakCase{"FewerStageRowsThanTheFormulasRead",
                  [](const fs::path& a) {
                    // Rows are dropped from the end until 5 are left, so those that remain are
                    // valid and only their number is wrong.
                    EditJson(a / "data" / "character_params.json", [](json& j) {
                      while (j["stageData"].size() > 5) j["stageData"].erase(j["stageData"].size() - 1);
                    });
                  },
                  "data/character_params.json", "table", "stageData", "first 30 stages, got 5"}),
    testing_support::ByName());

// The settings take the addresses the browser would be asked to open, by the same rule; the
// privacy and terms pages come from the site address, which must be https.
class SettingsAddressTest : public ::testing::TestWithParam<testing_support::WebAddressCase> {};

// Each address is tried in two settings with different rules. The store address must load whenever
// the case is valid, while the site address must also be secure and must not end in a slash.
TEST_P(SettingsAddressTest, FollowTheOneWebAddressRule) {
  const testing_support::WebAddressCase& c = GetParam();
  testing_support::TempDir dir;
  data_testing::CopyShippedAssets(dir.Path());
  const fs::path settings = dir.Path() / "data" / "settings.json";
  // Kept so that the second half can start again from the shipped settings.
  const json shipped = ReadJson(settings);

  EditJson(settings, [&](json& j) { j["storeDetailsUrl"] = c.url; });
  GameDataLoadResult result = LoadGameData(dir.Path());
  EXPECT_EQ(result.Ok(), c.valid) << result.ErrorText();

  // Without this step a bad store address would still be in the file and would make the second
  // load fail for the wrong reason.
  WriteJson(settings, shipped);
  EditJson(settings, [&](json& j) { j["siteBaseUrl"] = c.url; });
  result = LoadGameData(dir.Path());
  // The order matters: back() is undefined on an empty string, so secure has to be false for an
  // empty address to keep it from being called.
  EXPECT_EQ(result.Ok(), c.secure && c.url.back() != '/') << result.ErrorText();
}

INSTANTIATE_TEST_SUITE_P(Addresses, SettingsAddressTest, ::testing::ValuesIn(testing_support::WebAddressCases()),
                         testing_support::ByName());

// A fault in one file must not stop the others from being checked. The two errors are compared
// whole, which also fixes their order, ball.json before enemy_names.json, and the format of
// ToString.
TEST(GameDataLoaderTest, ReportsEveryFaultOfSeveralFilesAtOnce) {
  testing_support::TempDir dir;
  data_testing::CopyShippedAssets(dir.Path());
  EditJson(dir.Path() / "data" / "ball.json", [](json& j) { j["speed"] = -1; });
  EditJson(dir.Path() / "data" / "enemy_names.json", [](json& j) { j["enemyNameList"][2] = 7; });
  const GameDataLoadResult result = LoadGameData(dir.Path());
  EXPECT_EQ(result.data, nullptr);
  ASSERT_EQ(result.errors.size(), 2u) << result.ErrorText();
  EXPECT_EQ(result.errors[0].ToString(), "data/ball.json: ball: field \"speed\": must be greater than 0");
  EXPECT_EQ(result.errors[1].ToString(),
            "data/enemy_names.json: names: field \"enemyNameList[2]\": expected a non-empty string, got 7");
}

// The rule spans two files: a gate in a stage map asks for a count, and gate.json must list angles
// for it. With the entry for 2 gone and a larger count still listed, a gate that multiplies by 2
// has no list to use.
TEST(GameDataLoaderTest, MultiplyingGatesNeedAnAngleListUpToTheLargestListedCount) {
  testing_support::TempDir dir;
  data_testing::CopyShippedAssets(dir.Path());
  EditJson(dir.Path() / "data" / "gate.json", [](json& j) {
    json& list = j["increaseDatas"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]["count"] == 2) list.erase(i);
    }
  });
  const GameDataLoadResult result = LoadGameData(dir.Path());
  EXPECT_EQ(result.data, nullptr);
  ASSERT_FALSE(result.errors.empty());
  // Other stages may use the same count, so the number of errors is left open. Each one must be of
  // this kind, and stage03 must be among them.
  bool sawStage03 = false;
  for (const DataError& error : result.errors) {
    EXPECT_EQ(error.field, "increaseCount") << error.ToString();
    EXPECT_NE(error.message.find("count 2 has no angle list"), std::string::npos) << error.ToString();
    sawStage03 = sawStage03 || error.file == "stages/stage03.tmj";
  }
  EXPECT_TRUE(sawStage03) << result.ErrorText();
}

// Nothing is copied in, so a single load has to report all the files instead of giving up at the
// first.
TEST(GameDataLoaderTest, AnEmptyFolderNamesEveryMissingFile) {
  testing_support::TempDir dir;
  const GameDataLoadResult result = LoadGameData(dir.Path());
  EXPECT_EQ(result.data, nullptr);
  const std::string text = result.ErrorText();
  // The entry "stages/" stands for the map folder. The slash matters, because "data/stages.json"
  // does not contain it and so cannot satisfy this check by accident.
  for (const char* file :
       {"data/ball.json", "data/paddle.json", "data/block.json", "data/gate.json", "data/character_params.json",
        "data/items.json", "data/stages.json", "data/enemy_names.json", "data/settings.json", "stages/"}) {
    EXPECT_NE(text.find(file), std::string::npos) << file << "\n" << text;
  }
}

// The second stage is pointed at the layout and preset of the first. Both must then hand out the
// same ones, while each stage keeps a record of its own.
TEST(GameDataLoaderTest, StagesShareTheirLayoutAndItemRecords) {
  testing_support::TempDir dir;
  data_testing::CopyShippedAssets(dir.Path());
  EditJson(dir.Path() / "data" / "stages.json", [](json& j) {
    j["stages"][1]["stage"] = j["stages"][0]["stage"];
    j["stages"][1]["itemData"] = j["stages"][0]["itemData"];
  });
  const GameDataLoadResult result = LoadGameData(dir.Path());
  // The assertion has to stop the test on failure, because data is null then and the next line
  // dereferences it.
  ASSERT_TRUE(result.Ok()) << result.ErrorText();
  const auto& stages = result.data->stageEnemyDataArray;
  EXPECT_EQ(stages[0]->Stage(), stages[1]->Stage());
  EXPECT_EQ(stages[0]->ItemData(), stages[1]->ItemData());
  EXPECT_NE(stages[0].get(), stages[1].get());  // the records themselves are separate
}

}  // namespace
