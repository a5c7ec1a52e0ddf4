#pragma once
// The kinds of item a broken block can pop; TypeMax counts them.

enum class ItemType {
  None = -1,
  BoostBarSpeed = 0,
  BoostBarSize = 1,
  RecoveryBarrier = 2,
  BoostRapidFire = 3,
  TypeMax = 4
};
