/*
 * Loads all the game data once and reports on it: a failed load writes its errors and their count
 * to err and returns 1, a good one writes totals to out and returns 0.
 */
#include "CheckData.h"

#include "data/GameDataLoader.h"

int RunCheckData(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err) {
  const GameDataLoadResult result = LoadGameData(assetsDir);
  if (!result.Ok()) {
    for (const DataError& error : result.errors) err << error.ToString() << '\n';
    err << result.errors.size() << (result.errors.size() == 1 ? " error" : " errors") << " in " << assetsDir.string()
        << '\n';
    return 1;
  }
  // The data and its table are dereferenced without a null check, so this has to stay below the Ok
  // test.
  const GameData& data = *result.data;
  const CharacterParamTable& table = *data.characterParamTable;
  std::size_t blocks = 0;
  std::size_t gates = 0;
  // The totals run over the layouts, not the stages, so each layout counts once.
  for (const auto& [name, layout] : data.layouts) {
    blocks += layout->blocks.size();
    gates += layout->gates.size();
  }
  out << "assets OK: " << assetsDir.string() << '\n'
      << "  stages: " << data.stageEnemyDataArray.size() << '\n'
      << "  layouts: " << data.layouts.size() << " (" << blocks << " blocks, " << gates << " gates)\n"
      << "  table rows: attack " << table.Attack.size() << ", rapid fire " << table.RapidFire.size() << ", barrier "
      << table.Barrier.size() << ", stage " << table.StageData.size() << '\n'
      << "  item presets: " << data.itemPresets.size() << '\n'
      << "  enemy names: " << data.enemyNameListData->EnemyNameList().size() << '\n';
  return 0;
}
