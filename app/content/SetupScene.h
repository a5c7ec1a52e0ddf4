#pragma once
// The setup scene (build index 2): the main camera, the SetupManager and the setup scene's
// root of long-lived components: the DataHolder with the loaded tuning records, the
// AndroidBackKeyManager and the ApplicationManager. The setup manager restores the saved mute
// flags and loads the title (or, in a development run, the ad test screen).
#include <memory>

#include "common/SceneBuildIndex.h"

struct GameData;

// Builds the setup scene into the active scene (the scene's build function).
void BuildSetupScene(const std::shared_ptr<const GameData>& data,
                     SceneBuildIndex firstScene = SceneBuildIndex::TitleScene);
