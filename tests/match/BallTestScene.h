#pragma once
// A small in-game scene for the ball and gate tests, built from the real components: data
// holder with test tuning, HUD, match manager with an empty stage, ball manager with the real
// ball template, two paddles (plain BarBase, so they hold still unless a test moves them),
// two barriers, no side walls. Paddles at y = -3.6 / +3.6, barriers at -4.0 / +4.0, dead lines
// at -4.4 / +4.4. The match is initialised but not started; the pool fills from the first frame.
#include <memory>
#include <string>
#include <vector>

#include "common/GateType.h"
#include "common/PlayerType.h"
#include "content/HudContent.h"
#include "data/BallData.h"
#include "data/IncreaseData.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Ball;
class BallManager;
class BarBase;
class Barrier;
class DataHolder;
class Gate;
class InGameManager;
struct GameData;

namespace ball_testing {

inline constexpr float kPlayerBarY = -3.6f;
inline constexpr float kEnemyBarY = 3.6f;
inline constexpr float kPlayerBarrierY = -4.0f;
inline constexpr float kEnemyBarrierY = 4.0f;
inline constexpr float kDeadLine = 4.4f;
inline constexpr float kBarWidth = 2.0f;

struct SceneOptions {
  float ballSpeed = 0.085f;
  float ballFadeOutTimePassingGate = 0.05f;
  // Seconds between shots at level 1, both sides.
  float rapidFire = 0.5f;
  float playerAttack = 10.0f;  // attack level 1 (the saved level)
  float enemyAttack = 10.0f;   // attack level 2 (the stage's enemy level)
  float barrier = 1000.0f;
  float ballIncreaseAngle = 45.0f;
  std::vector<IncreaseData> increaseDatas;
  float playerBarX = 0.0f;
  float enemyBarX = 0.0f;
};

struct GateOptions {
  GateType gateType = GateType::None;
  int increaseCount = 0;
  engine::Vector2 position;
  engine::Vector2 size{1.0f, 0.2f};
  bool isMoveGate = false;
  float moveTime = 2.0f;
  float moveWidthRate = 1.0f;
  bool isRightMove = true;
  std::string label = "gate";  //!< the label as authored, before the gate sets it
};

class BallTestScene {
 public:
  explicit BallTestScene(const SceneOptions& options = {});
  ~BallTestScene();
  BallTestScene(const BallTestScene&) = delete;
  BallTestScene& operator=(const BallTestScene&) = delete;

  engine::HeadlessPlatform& Platform() { return *_platform; }
  void Frames(int count) { _platform->RunFrames(count); }
  // Puts the match in play / ends it (the end panel would follow 1.75 s later).
  void StartPlay();
  void EndMatch();

  // A ball made the way a multiplying gate makes one (in play, half transparent for 2 s).
  Ball* GateBall(engine::Vector3 position, engine::Vector3 moveVector, float speed, PlayerType side);
  // An idle ball taken from the pool, not in play (for tests of one ball's reactions).
  Ball* RentLooseBall();
  // A gate under the stage, woken and started at the next frame.
  Gate* AddGate(const GateOptions& options);
  engine::TextMesh* GateLabel(Gate* gate) const;
  // A wall face: tag "Wall" (or "Block"), named "Left", "Right", "Top" or "Bottom".
  engine::GameObject* AddFace(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                              const std::string& tag = "Wall");

  DataHolder* Holder() const { return _holder; }
  InGameManager* Manager() const { return _manager; }
  BallManager* Balls() const { return _ballManager; }
  BarBase* PlayerBar() const { return _playerBar; }
  BarBase* EnemyBar() const { return _enemyBar; }
  Barrier* PlayerBarrier() const { return _playerBarrier; }
  Barrier* EnemyBarrier() const { return _enemyBarrier; }
  const HudContent& Hud() const { return _hud; }

 private:
  std::unique_ptr<engine::HeadlessPlatform> _platform;
  std::shared_ptr<GameData> _data;
  DataHolder* _holder = nullptr;
  InGameManager* _manager = nullptr;
  BallManager* _ballManager = nullptr;
  BarBase* _playerBar = nullptr;
  BarBase* _enemyBar = nullptr;
  Barrier* _playerBarrier = nullptr;
  Barrier* _enemyBarrier = nullptr;
  HudContent _hud;
};

}  // namespace ball_testing
