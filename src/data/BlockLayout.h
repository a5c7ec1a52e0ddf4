#pragma once
// A block of a stage layout, in world units (centre and full size, y up).
#include <string>

#include "engine/math/Vector.h"

struct BlockLayout {
  int id = 0;        // the object's id in the map, for messages
  std::string name;  // the object's name in the map (may be empty)
  engine::Vector2 position;
  engine::Vector2 size;
  float baseHp = 0.0f;  // hit points before the stage's factor
};
