#pragma once
// One stage of the stage table: how much score it is worth and its block hit-point factor.

struct StageDataEntity {
  int stageBaseLevel = 0;
  float stageBaseHpRate = 0.0f;
};
