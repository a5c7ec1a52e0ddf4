#pragma once
// One level of a stat: its value at this level and the coins to reach the next one.

struct LevelUpElementEntity {
  int cost = 0;
  float element = 0.0f;
};
