#pragma once
// Every tuning record of the game, loaded and validated as a whole. The stage records are
// shared and mutable (the data holder rewrites their enemy levels past stage 30); everything
// else is read-only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AdSettings.h"
#include "data/BallData.h"
#include "data/BarData.h"
#include "data/BlockData.h"
#include "data/CharacterParamTable.h"
#include "data/EnemyNameListData.h"
#include "data/GateData.h"
#include "data/ItemData.h"
#include "data/StageData.h"
#include "data/StageLayout.h"
#include "data/WebSettings.h"

struct GameData {
  std::shared_ptr<const BallData> ballData;
  std::shared_ptr<const GateData> gateData;
  std::shared_ptr<const BlockData> blockData;
  std::shared_ptr<const CharacterParamTable> characterParamTable;
  std::shared_ptr<const BarData> barData;
  std::shared_ptr<const EnemyNameListData> enemyNameListData;
  std::vector<std::shared_ptr<StageData>> stageEnemyDataArray;  // play order

  // Every layout under stages/ by file name, and every item preset by name.
  std::map<std::string, std::shared_ptr<const StageLayout>> layouts;
  std::map<std::string, std::shared_ptr<const ItemData>> itemPresets;
  WebSettings webSettings;
  AdSettings adSettings;
};
