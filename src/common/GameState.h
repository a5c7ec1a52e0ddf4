#pragma once
// The match state held by the match manager.

enum class GameState { Before = 0, Play = 1, End = 2 };
