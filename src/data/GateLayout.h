#pragma once
// A gate of a stage layout, in world units (centre and full size, y up), with the fields the
// match's Gate component takes from the template.
#include <string>

#include "common/GateType.h"
#include "engine/math/Vector.h"

struct GateLayout {
  int id = 0;
  std::string name;
  engine::Vector2 position;
  engine::Vector2 size;
  GateType gateType = GateType::None;
  int increaseCount = 0;
  bool isMoveGate = false;
  float moveTime = 0.0f;
  float moveWidthRate = 1.0f;
  bool isRightMove = true;
  // The reflecting wall, centred on the gate. A ReflectBlock gate switches it on at its first
  // frame; other gates keep wallActive as authored.
  engine::Vector2 wallSize;
  bool wallActive = false;
};
