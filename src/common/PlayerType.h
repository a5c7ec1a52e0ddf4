#pragma once
// The side that owns a ball, an item, a barrier or a block break.

enum class PlayerType { None = -1, Player = 0, Enemy = 1 };
