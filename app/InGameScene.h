#pragma once
// The in-game scene (build index 4) as an editor would have authored it, assembled from the
// content builders: the main camera, the field (walls, dead lines, paddles, barriers), the
// match manager that instantiates the stage, the ball manager, the item manager, the HUD and
// the scene's entry component InGameTransition, with every cross reference wired. With
// autoplay on it also places the built-in player.
// Until the boot, setup and title scenes exist, this file also stands in for them: it builds
// the long-lived objects they will own (the data holder and the scene transition manager) and
// registers the title's index to the in-game content, so that a match's return to the title
// starts the next match, through the same transition manager path a title would take.
#include <functional>
#include <memory>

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
    // Called with each build's parts, after the build and before anything wakes.
    std::function<void(const Parts&)> onBuilt;
  };

  // Builds the content into the scene being built (or the active scene).
  static Parts Build(const Options& options);
  // Registers the in-game scene, the result scene and, while there is no title scene, the
  // title's index to the in-game content.
  static void Register(Options options);
  // The long-lived objects: a DataHolder with the records, the SceneTransitionManager and the
  // Vibration with the saved mute flag.
  static engine::GameObject* BuildServices(const GameData& data);
  // Enters the in-game scene through the transition manager, as the title's start button does.
  static void Enter();
};
