#pragma once
// An inner wall of a stage layout, in world units (centre and full size, y up). Balls bounce
// off its faces like off a block, but it takes no damage.
#include <string>

#include "engine/math/Vector.h"

struct WallLayout {
  int id = 0;
  std::string name;
  engine::Vector2 position;
  engine::Vector2 size;
};
