#pragma once
// Registers the scenes of the game's flow with the scene manager: boot (0), loading (1),
// setup (2), title (3), result (5) and the development ad test screen (6); the match (4) is
// registered by the in-game scene's own content. Start the game by loading build index 0; the
// boot scene takes it from there.
#include <memory>

#include "common/SceneBuildIndex.h"

struct GameData;

// data: the loaded tuning records, handed to the setup scene's DataHolder and read by the
// title for its page addresses. Without data nothing is registered (logged). Setup hands over
// to firstScene: the title, or the ad test screen.
void RegisterFlowScenes(std::shared_ptr<const GameData> data, SceneBuildIndex firstScene = SceneBuildIndex::TitleScene);
