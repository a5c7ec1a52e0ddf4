#pragma once
// One stage layout as read from its map: blocks in map order (the order the stage controller
// walks them), gates and inner walls. World units, the field centred on x = 0, y up.
#include <string>
#include <vector>

#include "data/BlockLayout.h"
#include "data/GateLayout.h"
#include "data/WallLayout.h"

struct StageLayout {
  std::string name;  // the map file relative to the assets folder, e.g. "stages/stage03.tmj"
  std::vector<BlockLayout> blocks;
  std::vector<GateLayout> gates;
  std::vector<WallLayout> walls;
};
