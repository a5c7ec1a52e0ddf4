/*
 * Turns the JSON files under data/ and the .tmj layouts under stages/ into one validated GameData.
 * Each loader reads its fields into optionals, appends what it finds wrong to a shared error list
 * and builds its record only from complete values, so a single run can report faults from several
 * files. Load fixes the order: layouts and item presets must exist before the stage rows that name
 * them, and gate tuning before the layouts' gates are checked against it. The data is handed out
 * only when the error list is still empty at the end, so callers get a full set or none.
 */
#include "data/GameDataLoader.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "data/JsonFieldReader.h"
#include "data/ProgressionFormulas.h"
#include "data/StringExtensions.h"
#include "data/TiledStageReader.h"
#include "engine/core/WebAddress.h"

namespace {

using nlohmann::json;

// Names one array element for an error message. The index counts from 0, so the third stage row
// reads "stages[2]".
std::string Row(std::string_view list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// A file of the data folder, parsed; nullopt after reporting.
std::optional<json> ParseDataFile(const std::filesystem::path& assetsDir, const std::string& name,
                                  std::vector<DataError>& errors) {
  // The first argument is the path that is opened, the second the short name shown in errors,
  // which leaves out the assets folder.
  return JsonFieldReader::ParseFile(assetsDir / "data" / name, "data/" + name, errors);
}

// Reads an array of numbers, each at least min. Nullopt means the field was not usable, while an
// empty vector is a valid result when allowEmpty lets one through, so callers must test the
// optional and not the size. The first bad element ends the read, so one list gives at most one
// element error.
std::optional<std::vector<float>> FloatList(JsonFieldReader& reader, std::string_view field, bool allowEmpty,
                                            float min) {
  const json* list = reader.Array(field, allowEmpty);
  if (list == nullptr) return std::nullopt;
  std::vector<float> values;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& value = (*list)[i];
    const std::optional<float> number = JsonFieldReader::AsFloat(value);
    // Written as a negated >= so that a NaN, for which every comparison is false, would be refused
    // as well.
    if (!number || !(*number >= min)) {
      reader.Fail(Row(field, i),
                  "expected a number of at least " + json(min).dump() + ", got " + JsonFieldReader::Shown(value));
      return std::nullopt;
    }
    values.push_back(*number);
  }
  return values;
}

// Reads a color as exactly four channels, with 0 and 1 both allowed. One bad channel rejects the
// whole color.
std::optional<engine::Color> ColorField(JsonFieldReader& reader, std::string_view field) {
  const json* list = reader.Array(field);
  if (list == nullptr) return std::nullopt;
  // The size has to be settled first, because the loop below indexes four elements without looking
  // at the length again.
  if (list->size() != 4) {
    reader.Fail(field, "expected [r, g, b, a] with four numbers from 0 to 1");
    return std::nullopt;
  }
  float channels[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<float> channel = JsonFieldReader::AsFloat((*list)[i]);
    if (!channel || *channel < 0.0f || *channel > 1.0f) {
      reader.Fail(field, "expected [r, g, b, a] with four numbers from 0 to 1, got " + JsonFieldReader::Shown(*list));
      return std::nullopt;
    }
    channels[i] = *channel;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// Reads all the fields before testing any of them, so several bad values in ball.json are reported
// together. The other loaders follow the same pattern.
std::shared_ptr<const BallData> LoadBall(const std::filesystem::path& dir, std::vector<DataError>& errors) {
  const auto file = ParseDataFile(dir, "ball.json", errors);
  if (!file) return nullptr;
  JsonFieldReader r(*file, "data/ball.json", "ball", errors);
  r.RejectUnknown({"speed", "waitTime", "deadLineBottom", "deadLineTop", "ballFadeOutTimePassingGate",
                   "barReflectBallRadius", "fireAngleMax", "fireAngleMaxMoveVector"});
  const auto speed = r.PositiveFloat("speed");
  const auto waitTime = r.Float("waitTime", 0.0f);
  const auto bottom = r.Float("deadLineBottom");
  const auto top = r.Float("deadLineTop");
  const auto fade = r.Float("ballFadeOutTimePassingGate", 0.0f);
  const auto reflect = r.Float("barReflectBallRadius", 0.0f, 89.0f);
  const auto fireMax = r.Float("fireAngleMax", 0.0f, 89.0f);
  const auto fireMove = r.PositiveFloat("fireAngleMaxMoveVector");
  // A rule between two fields, so it can be tested only when both were read. Equal lines are
  // refused too: bottom -5 with top -5 fails, bottom -5 with top 5 passes.
  if (bottom && top && !(*bottom < *top)) r.Fail("deadLineTop", "must be above deadLineBottom");
  // The last test dereferences bottom and top, which is sound only because the earlier terms have
  // already left the condition when either is empty. Keep it last.
  if (!speed || !waitTime || !bottom || !top || !fade || !reflect || !fireMax || !fireMove || !(*bottom < *top)) {
    return nullptr;
  }
  // The values go in by position and are all plain numbers, so a swapped pair would still compile.
  // Keep the order in step with the BallData constructor.
  return std::make_shared<BallData>(*speed, *waitTime, *bottom, *top, *fade, *reflect, *fireMax, *fireMove);
}

// The record is the bar, but its file is paddle.json, and errors name it that way.
std::shared_ptr<const BarData> LoadBar(const std::filesystem::path& dir, std::vector<DataError>& errors) {
  const auto file = ParseDataFile(dir, "paddle.json", errors);
  if (!file) return nullptr;
  JsonFieldReader r(*file, "data/paddle.json", "paddle", errors);
  r.RejectUnknown({"speed", "stopDistance"});
  const auto speed = r.PositiveFloat("speed");
  const auto stop = r.Float("stopDistance", 0.0f);
  if (!speed || !stop) return nullptr;
  return std::make_shared<BarData>(*speed, *stop);
}

std::shared_ptr<const BlockData> LoadBlock(const std::filesystem::path& dir, std::vector<DataError>& errors) {
  const auto file = ParseDataFile(dir, "block.json", errors);
  if (!file) return nullptr;
  // Remembers the error count on entry. Bad color rows are left out of the list below rather than
  // flagged, so comparing the count at the end is how the function learns that a row failed.
  const std::size_t before = errors.size();
  JsonFieldReader r(*file, "data/block.json", "block", errors);
  r.RejectUnknown({"blockHitScale", "blockHitAnimationTime", "breakBlockScale", "breakBlockAnimationTime",
                   "blockColorDatas", "defaultBlockColor"});
  const auto hitScale = r.PositiveFloat("blockHitScale");
  const auto hitTime = r.Float("blockHitAnimationTime", 0.0f);
  const auto breakScale = r.PositiveFloat("breakBlockScale");
  const auto breakTime = r.Float("breakBlockAnimationTime", 0.0f);
  const auto defaultColor = ColorField(r, "defaultBlockColor");
  std::vector<BlockColorData> colors;
  if (const json* list = r.Array("blockColorDatas", true)) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      JsonFieldReader entry((*list)[i], "data/block.json", Row("blockColorDatas", i), errors);
      entry.RejectUnknown({"rate", "color"});
      const auto rate = entry.Float("rate", 0.0f);
      const auto color = ColorField(entry, "color");
      // A row is added only when both parts were read. A rejected one does not stop the loop, so
      // later rows are still checked.
      if (rate && color) colors.emplace_back(*rate, *color);
    }
  }
  // Any error added since entry voids the block data, even when the scalar fields are all present.
  // This relies on the error list only growing.
  if (errors.size() != before || !hitScale || !hitTime || !breakScale || !breakTime || !defaultColor) return nullptr;
  return std::make_shared<BlockData>(*hitScale, *hitTime, *breakScale, *breakTime, std::move(colors), *defaultColor);
}

// Loads the gate tuning, in which each increaseDatas row pairs a ball count with its list of
// angles. Rows must have as many angles as their count, and no count may appear twice. As in
// LoadBlock, the error count taken on entry decides whether the record is returned.
std::shared_ptr<const GateData> LoadGate(const std::filesystem::path& dir, std::vector<DataError>& errors) {
  const auto file = ParseDataFile(dir, "gate.json", errors);
  if (!file) return nullptr;
  const std::size_t before = errors.size();
  JsonFieldReader r(*file, "data/gate.json", "gate", errors);
  r.RejectUnknown({"stageSizeX", "ballIncreaseAngle", "increaseDatas"});
  const auto sizeX = r.PositiveFloat("stageSizeX");
  const auto angle = r.Float("ballIncreaseAngle", 0.0f, 180.0f);
  std::vector<IncreaseData> increases;
  if (const json* list = r.Array("increaseDatas", true)) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      JsonFieldReader entry((*list)[i], "data/gate.json", Row("increaseDatas", i), errors);
      entry.RejectUnknown({"count", "angles"});
      // The upper limit is the constant of the layout reader, so the tuning and the layouts take
      // their bound from one place.
      const auto count = entry.Int("count", 1, TiledStageReader::kMaxIncreaseCount);
      auto angles = FloatList(entry, "angles", false, -180.0f);
      // The length is compared only when both fields were read, so a bad count does not raise a
      // second error about the angles. A count of 3 with two angles is reported here, and the row
      // is not kept.
      if (count && angles && static_cast<int>(angles->size()) != *count) {
        entry.Fail("angles", "must hold exactly count (" + std::to_string(*count) + ") angles, got " +
                                 std::to_string(angles->size()));
      } else if (count && angles) {
        // Looks only at the rows accepted so far, so of two rows with the same count the later one
        // is reported. It is still appended, which does no harm because the error already keeps
        // the record from being returned.
        const bool repeated = std::any_of(increases.begin(), increases.end(),
                                          [&](const IncreaseData& other) { return other.Count() == *count; });
        if (repeated) entry.Fail("count", "count " + std::to_string(*count) + " is listed twice");
        increases.emplace_back(*count, std::move(*angles));
      }
    }
  }
  if (errors.size() != before || !sizeX || !angle) return nullptr;
  return std::make_shared<GateData>(*sizeX, *angle, std::move(increases));
}

// Appends the rows of one upgrade list to out and returns whether all of them were good. A
// direction of 1 demands elements that never fall, -1 elements that never rise; equal neighbours
// pass in both cases.
bool LoadLevelList(JsonFieldReader& r, std::string_view field, std::vector<LevelUpElementEntity>& out, int direction) {
  const json* list = r.Array(field);
  if (list == nullptr) return false;
  bool ok = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    JsonFieldReader entry((*list)[i], r.File(), Row(field, i), r.Errors());
    entry.RejectUnknown({"cost", "element"});
    const auto cost = entry.Int("cost", 0);
    const auto element = entry.PositiveFloat("element");
    if (!cost || !element) {
      // A row that lacks a value is not added, so the next row is compared with the last complete
      // one.
      ok = false;
      continue;
    }
    // Multiplying by direction lets one test serve both orders. With direction -1, going from 0.5
    // to 0.6 gives about -0.1 and is reported, while 0.5 to 0.4 gives about 0.1 and passes.
    if (!out.empty() && direction * (*element - out.back().element) < 0.0f) {
      entry.Fail("element", direction > 0 ? "must not be smaller than the level before (levels grow)"
                                          : "must not be larger than the level before (intervals fall)");
      ok = false;
    }
    // A row that breaks the order is added all the same, so the next one is measured against it.
    // In a growing list 1, 3, 2, 2.5 only the 2 is reported.
    out.push_back({*cost, *element});
  }
  return ok;
}

// Loads the three upgrade lists and the per-stage rows into one table. The table is filled as the
// rows are read and dropped at the end if ok was cleared on the way.
std::shared_ptr<const CharacterParamTable> LoadTable(const std::filesystem::path& dir, std::vector<DataError>& errors) {
  const auto file = ParseDataFile(dir, "character_params.json", errors);
  if (!file) return nullptr;
  JsonFieldReader r(*file, "data/character_params.json", "table", errors);
  r.RejectUnknown({"attack", "rapidFire", "barrier", "stageData"});
  auto table = std::make_shared<CharacterParamTable>();
  bool ok = LoadLevelList(r, "attack", table->Attack, 1);
  // The call stands before "&& ok" on purpose: the other way round, a fault in the attack list
  // would skip this list and hide its errors.
  ok = LoadLevelList(r, "rapidFire", table->RapidFire, -1) && ok;
  ok = LoadLevelList(r, "barrier", table->Barrier, 1) && ok;
  if (const json* list = r.Array("stageData")) {
    // Stages up to the authored count read their own row, and the formulas past it build on them.
    if (list->size() < static_cast<std::size_t>(ProgressionFormulas::kAuthoredStageCount)) {
      r.Fail("stageData", "must hold a row for each of the first " +
                              std::to_string(ProgressionFormulas::kAuthoredStageCount) + " stages, got " +
                              std::to_string(list->size()));
      ok = false;
    }
    // Runs even when the list is too short, so the rows that are there get checked in the same
    // pass. More rows than the authored count are accepted.
    for (std::size_t i = 0; i < list->size(); ++i) {
      JsonFieldReader entry((*list)[i], r.File(), Row("stageData", i), errors);
      entry.RejectUnknown({"stageBaseLevel", "stageBaseHpRate"});
      const auto level = entry.Int("stageBaseLevel", 1);
      const auto rate = entry.PositiveFloat("stageBaseHpRate");
      if (level && rate) {
        table->StageData.push_back({*level, *rate});
      } else {
        ok = false;
      }
    }
  } else {
    ok = false;
  }
  return ok ? table : nullptr;
}

// Loads the item presets, keyed by name. Faulty presets are left out and the rest returned, so the
// map alone does not show whether the file was good; Load compares error counts for that.
std::map<std::string, std::shared_ptr<const ItemData>> LoadItems(const std::filesystem::path& dir,
                                                                 std::vector<DataError>& errors) {
  std::map<std::string, std::shared_ptr<const ItemData>> presets;
  const auto file = ParseDataFile(dir, "items.json", errors);
  if (!file) return presets;
  JsonFieldReader r(*file, "data/items.json", "items", errors);
  r.RejectUnknown({"presets"});
  const json* list = r.Object("presets");
  if (list == nullptr) return presets;
  if (list->empty()) r.Fail("presets", "must hold at least one preset");
  for (const auto& [name, value] : list->items()) {
    JsonFieldReader e(value, "data/items.json", "presets." + name, errors);
    e.RejectUnknown({"itemPopRate", "boostBarSpeed", "boostBarSize", "recoveryBarrier", "boostRapidFire",
                     "boostBarSpeedRateList", "boostBarSizeRateList", "boostRapidFireRateList"});
    const auto popRate = e.Int("itemPopRate", 0, 100);
    const auto speed = e.Int("boostBarSpeed", 0, 1000);
    const auto size = e.Int("boostBarSize", 0, 1000);
    const auto recovery = e.Int("recoveryBarrier", 0, 1000);
    const auto rapid = e.Int("boostRapidFire", 0, 1000);
    // The three rate lists may be empty, but an entry that is present must be at least 0.01, which
    // rules out zero and negative rates.
    auto speedRates = FloatList(e, "boostBarSpeedRateList", true, 0.01f);
    auto sizeRates = FloatList(e, "boostBarSizeRateList", true, 0.01f);
    auto rapidRates = FloatList(e, "boostRapidFireRateList", true, 0.01f);
    if (!popRate || !speed || !size || !recovery || !rapid || !speedRates || !sizeRates || !rapidRates) continue;
    // All weights at 0 are accepted when itemPopRate is 0, since no item is then drawn. Each
    // weight is at least 0, so the sum is 0 only if all four are.
    if (*popRate > 0 && *speed + *size + *recovery + *rapid == 0) {
      e.Fail("boostBarSpeed", "all four weights are 0 while itemPopRate is above 0: nothing could pop");
      continue;
    }
    presets.emplace(name, std::make_shared<ItemData>(*popRate, *speed, *size, *recovery, *rapid, std::move(*speedRates),
                                                     std::move(*sizeRates), std::move(*rapidRates)));
  }
  return presets;
}

// Reads the layouts in stages/ into a map keyed by file name, extension included, which is the
// form the stage rows use. Files that do not end in ".tmj" are passed over, and subfolders are not
// entered.
std::map<std::string, std::shared_ptr<const StageLayout>> LoadLayouts(const std::filesystem::path& dir,
                                                                      std::vector<DataError>& errors) {
  std::map<std::string, std::shared_ptr<const StageLayout>> layouts;
  const std::filesystem::path folder = dir / "stages";
  std::error_code error;
  // The error_code overload reports a missing folder as false instead of throwing, so it becomes
  // one ordinary entry in the error list.
  if (!std::filesystem::is_directory(folder, error)) {
    errors.push_back({"stages/", "", "", "folder not found (" + folder.string() + ")"});
    return layouts;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".tmj") files.push_back(entry.path());
  }
  // A directory is listed in no guaranteed order. Sorting makes the errors come out in the same
  // order on every run.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    // A layout that could not be read is not put in the map, and the loop goes on to the next
    // file.
    if (auto layout = TiledStageReader::ReadFile(path, "stages/" + name, errors)) layouts.emplace(name, layout);
  }
  return layouts;
}

// Builds the stages in play order by resolving each row's layout and item preset by name. The
// itemsLoaded flag says whether items.json came through without errors, and so whether a missing
// preset name is really unknown.
std::vector<std::shared_ptr<StageData>> LoadStages(
    const std::filesystem::path& dir, const std::map<std::string, std::shared_ptr<const StageLayout>>& layouts,
    const std::map<std::string, std::shared_ptr<const ItemData>>& items, bool itemsLoaded,
    std::vector<DataError>& errors) {
  std::vector<std::shared_ptr<StageData>> stages;
  const auto file = ParseDataFile(dir, "stages.json", errors);
  if (!file) return stages;
  JsonFieldReader r(*file, "data/stages.json", "stages", errors);
  r.RejectUnknown({"stages"});
  const json* list = r.Array("stages");
  if (list == nullptr) return stages;
  const std::filesystem::path stageFolder = dir / "stages";
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Gives both countings, since the array index starts at 0 and stages at 1: the third row shows
    // as "stages[2] (stage 3)".
    JsonFieldReader e((*list)[i], "data/stages.json", Row("stages", i) + " (stage " + std::to_string(i + 1) + ")",
                      errors);
    e.RejectUnknown({"stage", "attackLevel", "rapidFireLevel", "barrierLevel", "barTapInterval", "itemData"});
    const auto layoutName = e.String("stage");
    const auto attack = e.Int("attackLevel", 1);
    const auto rapid = e.Int("rapidFireLevel", 1);
    const auto barrier = e.Int("barrierLevel", 1);
    const auto tap = e.PositiveFloat("barTapInterval");
    const auto itemName = e.String("itemData");
    std::shared_ptr<const StageLayout> layout;
    if (layoutName) {
      // Must come before the name is joined to the stages folder below. A ".." would climb out of
      // it, and joining an absolute path would replace the folder altogether.
      if (!StringExtensions::IsPlainFileName(*layoutName)) {
        e.Fail("stage",
               "must be a file name inside stages/ (no path separator, no \"..\"), got \"" + *layoutName + "\"");
      } else if (const auto it = layouts.find(*layoutName); it != layouts.end()) {
        layout = it->second;
      } else {
        std::error_code error;
        // A layout that exists but failed to load has its own errors already.
        if (!std::filesystem::is_regular_file(stageFolder / *layoutName, error)) {
          e.Fail("stage", "layout \"" + *layoutName + "\" not found in stages/");
        }
      }
    }
    std::shared_ptr<const ItemData> itemData;
    if (itemName) {
      if (const auto it = items.find(*itemName); it != items.end()) {
        // Rows that name the same preset share one read-only ItemData, and the same goes for
        // layouts. Each row still gets a StageData of its own, so changing one stage's enemy
        // levels leaves the others alone.
        itemData = it->second;
      } else if (itemsLoaded) {
        // Reported only if the presets loaded without errors. Otherwise the name may belong to a
        // preset that was just rejected, and this message would point to the wrong file.
        e.Fail("itemData", "unknown item preset \"" + *itemName + "\" (see data/items.json)");
      }
    }
    if (layout && attack && rapid && barrier && tap && itemData) {
      stages.push_back(std::make_shared<StageData>(layout, *attack, *rapid, *barrier, *tap, itemData));
    }
  }
  return stages;
}

std::shared_ptr<const EnemyNameListData> LoadEnemyNames(const std::filesystem::path& dir,
                                                        std::vector<DataError>& errors) {
  const auto file = ParseDataFile(dir, "enemy_names.json", errors);
  if (!file) return nullptr;
  JsonFieldReader r(*file, "data/enemy_names.json", "names", errors);
  r.RejectUnknown({"enemyNameList"});
  const json* list = r.Array("enemyNameList");
  if (list == nullptr) return nullptr;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& value = (*list)[i];
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    // Unlike the row loops above, the first bad name ends the read.
    if (!value.is_string() || value.get<std::string>().empty()) {
      r.Fail(Row("enemyNameList", i), "expected a non-empty string, got " + JsonFieldReader::Shown(value));
      return nullptr;
    }
    names.push_back(value.get<std::string>());
  }
  return std::make_shared<EnemyNameListData>(std::move(names));
}

// Accepts ASCII letters, digits, '-' and '_' only. The explicit ranges do not depend on the
// locale, and an empty key is refused separately because all_of is true for an empty range.
bool IsAppKey(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// Lets LoadSettings return both records together or neither.
struct Settings {
  WebSettings web;
  AdSettings ads;
};

// Reads settings.json and checks the two addresses and the key beyond their type. The store
// address may use http, the site address may not.
std::optional<Settings> LoadSettings(const std::filesystem::path& dir, std::vector<DataError>& errors) {
  const auto file = ParseDataFile(dir, "settings.json", errors);
  if (!file) return std::nullopt;
  JsonFieldReader r(*file, "data/settings.json", "settings", errors);
  r.RejectUnknown({"siteBaseUrl", "storeDetailsUrl", "androidAppKey", "drawBannerHeightRatio"});
  const auto site = r.String("siteBaseUrl");
  const auto store = r.String("storeDetailsUrl");
  const auto appKey = r.String("androidAppKey");
  const auto bannerRatio = r.Float("drawBannerHeightRatio", 0.0f);
  bool ok = site && store && appKey && bannerRatio;
  constexpr const char* kAddressRule = " with a host, no user name or password, and no spaces or control characters";
  // The privacy policy and the terms of service are opened from this site: https only.
  if (site && !engine::WebAddress::IsSecure(*site)) {
    r.Fail("siteBaseUrl", std::string("must be an https:// address") + kAddressRule + ", got \"" + *site + "\"");
    ok = false;
  }
  if (store && !engine::WebAddress::IsValid(*store)) {
    r.Fail("storeDetailsUrl",
           std::string("must be an http:// or https:// address") + kAddressRule + ", got \"" + *store + "\"");
    ok = false;
  }
  if (ok && site->back() == '/') {
    r.Fail("siteBaseUrl", "must not end with \"/\" (the paths start with one)");
    ok = false;
  }
  if (appKey && !IsAppKey(*appKey)) {
    r.Fail("androidAppKey", "must be letters, digits, '-' or '_', got \"" + *appKey + "\"");
    ok = false;
  }
  if (!ok) return std::nullopt;
  return Settings{WebSettings{*site, *store}, AdSettings{*appKey, *bannerRatio}};
}

// A multiplying gate whose count is not listed but below the largest listed count would
// swallow every ball it gets (the gate tuning gives it no angles): catch it here.
void CheckGateCounts(const GateData& gateData, const std::map<std::string, std::shared_ptr<const StageLayout>>& layouts,
                     std::vector<DataError>& errors) {
  // Stays 0 when no counts are listed, in which case a gate with a positive count passes the check
  // below.
  int maxCount = 0;
  for (const IncreaseData& data : gateData.IncreaseDatas()) maxCount = std::max(maxCount, data.Count());
  for (const auto& [name, layout] : layouts) {
    for (const GateLayout& gate : layout->gates) {
      if (gate.gateType != GateType::Increase) continue;
      const bool listed = std::any_of(gateData.IncreaseDatas().begin(), gateData.IncreaseDatas().end(),
                                      [&](const IncreaseData& data) { return data.Count() == gate.increaseCount; });
      // With 2, 3 and 5 listed, a gate of 4 is reported, while a gate of 6 passes because it lies
      // above the largest listed count.
      if (!listed && gate.increaseCount <= maxCount) {
        errors.push_back({"stages/" + name, "object " + std::to_string(gate.id), "increaseCount",
                          "count " + std::to_string(gate.increaseCount) +
                              " has no angle list in data/gate.json increaseDatas (add one, or use a count above " +
                              std::to_string(maxCount) + ")"});
      }
    }
  }
}

}  // namespace

// Puts each error on its own line with a newline after the last one too. The text is empty when
// there are no errors.
std::string GameDataLoadResult::ErrorText() const {
  std::string text;
  for (const DataError& error : errors) text += error.ToString() + "\n";
  return text;
}

// Makes the layout pass available on its own, so that its result can be given to the
// three-argument Load later.
GameDataLoader::Layouts GameDataLoader::ReadLayouts(const std::filesystem::path& assetsDir,
                                                    std::vector<DataError>& errors) {
  return LoadLayouts(assetsDir, errors);
}

// Does the whole load in one call by reading the layouts and passing them straight on to the other
// overload.
GameDataLoadResult GameDataLoader::Load(const std::filesystem::path& assetsDir) {
  std::vector<DataError> layoutErrors;
  Layouts layouts = ReadLayouts(assetsDir, layoutErrors);
  return Load(assetsDir, std::move(layouts), layoutErrors);
}

// Takes layouts that were read beforehand. The errors must come from the same ReadLayouts call: a
// layout that failed is absent from the map, and LoadStages adds no error for it while its file
// exists, so leaving them out could let the load succeed with a stage missing.
GameDataLoadResult GameDataLoader::Load(const std::filesystem::path& assetsDir, Layouts layouts,
                                        const std::vector<DataError>& layoutErrors) {
  GameDataLoadResult result;
  auto data = std::make_shared<GameData>();
  // A reference into the result, so whatever the loaders append is already in what the caller
  // receives.
  auto& errors = result.errors;
  data->ballData = LoadBall(assetsDir, errors);
  data->barData = LoadBar(assetsDir, errors);
  data->blockData = LoadBlock(assetsDir, errors);
  data->gateData = LoadGate(assetsDir, errors);
  data->characterParamTable = LoadTable(assetsDir, errors);
  const std::size_t beforeItems = errors.size();
  data->itemPresets = LoadItems(assetsDir, errors);
  // Must be taken before the layout errors are inserted below, or those would count against the
  // items.
  const bool itemsLoaded = errors.size() == beforeItems;
  // In the order of the files, as one pass over the folder would report them.
  errors.insert(errors.end(), layoutErrors.begin(), layoutErrors.end());
  data->layouts = std::move(layouts);
  // Skipped when the gate tuning failed to load, as there are no listed counts to compare with and
  // its own errors are already recorded.
  if (data->gateData) CheckGateCounts(*data->gateData, data->layouts, errors);
  data->stageEnemyDataArray = LoadStages(assetsDir, data->layouts, data->itemPresets, itemsLoaded, errors);
  data->enemyNameListData = LoadEnemyNames(assetsDir, errors);
  if (auto settings = LoadSettings(assetsDir, errors)) {
    data->webSettings = settings->web;
    data->adSettings = settings->ads;
  }
  // One error anywhere withholds all the data, so records that did load are not handed out beside
  // missing ones.
  if (errors.empty()) result.data = std::move(data);
  return result;
}
