#pragma once
// The level tables of the three stats and the stage table, ordered by level / stage.
#include <vector>

#include "data/LevelUpElementEntity.h"
#include "data/StageDataEntity.h"

class CharacterParamTable {
 public:
  std::vector<LevelUpElementEntity> Attack;
  std::vector<LevelUpElementEntity> RapidFire;
  std::vector<LevelUpElementEntity> Barrier;
  std::vector<StageDataEntity> StageData;
};
