#pragma once
// The scene numbers scenes are registered and loaded by.

enum class SceneBuildIndex {
  BootScene = 0,
  LoadingScene = 1,
  SetupScene = 2,
  TitleScene = 3,
  InGameScene = 4,
  ResultScene = 5,
  AdTestScene = 6  //!< development only: the ad test screen
};
