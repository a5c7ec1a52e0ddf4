#pragma once
// The in-game scene (build index 4) as an editor would have authored it, assembled from the
// content builders: the main camera, the field (walls, dead lines, paddles, barriers), the
// match manager that instantiates the stage, the ball manager, the item manager, the HUD and
// the scene's entry component InGameTransition, with every cross reference wired. With
// autoplay on it hands the match to the long-lived built-in player.
// The game starts at the boot scene, which brings up the long-lived objects and leads through
// setup to the title; tests and benchmarks may instead build those objects themselves
// (BuildServices) and enter the match directly (Enter).
#include <functional>
#include <memory>

#include "common/SceneBuildIndex.h"
#include "content/HudContent.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class AutoPlayer;
class BallManager;
class BarPlayer;
class BarEnemy;
class Barrier;
class BarrierManager;
class InGameManager;
class ItemManager;
struct GameData;

class InGameScene {
 public:
  static constexpr float kCameraOrthographicSize = 4.8f;

  // What was built, for tests, benchmarks and the headless runner. Valid while the scene lives.
  struct Parts {
    engine::Camera* camera = nullptr;
    InGameManager* manager = nullptr;
    BallManager* ballManager = nullptr;
    ItemManager* itemManager = nullptr;
    BarrierManager* barrierManager = nullptr;
    BarPlayer* playerBar = nullptr;
    BarEnemy* enemyBar = nullptr;
    Barrier* playerBarrier = nullptr;
    Barrier* enemyBarrier = nullptr;
    HudContent hud;
    AutoPlayer* autoPlayer = nullptr;  //!< only with autoplay
  };

  struct Options {
    std::shared_ptr<const GameData> data;
    bool autoplay = false;
    // Where setup hands over: the title, or the ad test screen of `--ad-test`.
    SceneBuildIndex firstScene = SceneBuildIndex::TitleScene;
    // Called with each build's parts, after the build and before anything wakes.
    std::function<void(const Parts&)> onBuilt;
  };

  // Builds the content into the scene being built (or the active scene).
  static Parts Build(const Options& options);
  // Registers every scene of the game: the flow's (boot, loading, setup, title, result) and this
  // one with these options.
  static void Register(Options options);
  // Loads the boot scene, where the game starts.
  static void StartAtBoot();

  // Without the boot flow: the long-lived objects the match needs (a DataHolder with the
  // records, the SceneTransitionManager, the Vibration with the saved mute flag)...
  static engine::GameObject* BuildServices(const GameData& data);
  // ...and the in-game scene entered through the transition manager, as the title's start
  // button does.
  static void Enter();
};
