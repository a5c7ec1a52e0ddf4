#pragma once
// Registers the scenes of the game's flow with the scene manager: boot (0), loading (1),
// setup (2), title (3) and result (5); the match (4) is registered by the in-game scene's own
// content. Start the game by loading build index 0; the boot scene takes it from there.
#include <memory>

struct GameData;

// data: the loaded tuning records, handed to the setup scene's DataHolder and read by the
// title for its page addresses. Without data nothing is registered (logged).
void RegisterFlowScenes(std::shared_ptr<const GameData> data);
