#pragma once
// Loads every tuning asset under an assets folder:
//   data/ball.json, data/paddle.json, data/block.json, data/gate.json,
//   data/character_params.json, data/items.json, data/stages.json, data/enemy_names.json,
//   data/settings.json, and every stages/*.tmj layout.
// Loading is all or nothing: any fault (missing file, malformed JSON, a missing, mistyped or
// out-of-range field, an unknown gate type or item preset, an empty table, a stage without
// blocks) gives no data and the list of every fault found, each naming file, object or row,
// and field.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataError.h"
#include "data/GameData.h"
#include "data/StageLayout.h"

struct GameDataLoadResult {
  std::shared_ptr<GameData> data;  // null whenever errors is not empty
  std::vector<DataError> errors;

  bool Ok() const { return data != nullptr && errors.empty(); }
  // One fault per line.
  std::string ErrorText() const;
};

class GameDataLoader {
 public:
  using Layouts = std::map<std::string, std::shared_ptr<const StageLayout>>;

  static GameDataLoadResult Load(const std::filesystem::path& assetsDir);
  // The same with the stage maps already read (what ReadLayouts gave), for a caller that
  // loads the tuning files over and over against the same maps.
  static GameDataLoadResult Load(const std::filesystem::path& assetsDir, Layouts layouts,
                                 const std::vector<DataError>& layoutErrors);
  // Every stages/*.tmj of the folder by file name; the faults of the maps go to errors.
  static Layouts ReadLayouts(const std::filesystem::path& assetsDir, std::vector<DataError>& errors);
};

inline GameDataLoadResult LoadGameData(const std::filesystem::path& assetsDir) {
  return GameDataLoader::Load(assetsDir);
}
