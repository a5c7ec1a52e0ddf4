#pragma once
// The match: its state, score and stage instance, and the small forwarding operations through
// which balls, blocks, barriers and items reach one another without holding references of their
// own. One lives in each in-game scene, which is loaded afresh for every match, so nothing here
// is ever reset for a second match.
#include <functional>
#include <vector>

#include "common/GameState.h"
#include "common/ItemType.h"
#include "common/PlayerType.h"
#include "common/SingletonComponent.h"
#include "engine/async/Task.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Ball;
class BallManager;
class BarBase;
class BarrierManager;
class InGameUIViewController;
class ItemManager;
class StageController;
struct StageLayout;

class InGameManager : public SingletonComponent<InGameManager> {
 public:
  // Builds the stage template object of a layout under parent (scene content decides the look).
  using StageTemplate = std::function<engine::GameObject*(engine::Transform* parent, const StageLayout& layout)>;

  struct Setup {
    InGameUIViewController* uiViewController = nullptr;
    BallManager* ballManager = nullptr;
    ItemManager* itemManager = nullptr;
    BarrierManager* barrierManager = nullptr;
    BarBase* playerBar = nullptr;
    BarBase* enemyBar = nullptr;
    StageTemplate stageTemplate;
  };
  void Configure(const Setup& setup);

  // Match flow.
  void Initialize();
  void GameStart();
  // Both set the state to End before they return; the result panel follows 1750 ms later.
  engine::Task GameClear();
  engine::Task GameOver();
  // Covers the screen and loads the title scene once the cover is opaque.
  engine::Task TransitionTitle();
  GameState State() const { return _state; }

  // Score.
  void AddScore(float maxHp, engine::Vector3 position);
  void SetStageScore(float totalHp, int baseLevel);
  void AddHitCount();

  // Forwarding.
  void CreateGateBall(engine::Vector3 firePosition, engine::Vector3 moveVec, float ballSpeed,
                      PlayerType ballPlayerType);
  void DeleteBall(Ball* deleteBall);
  void PlayerBarrierDamage(float damage);
  void EnemyBarrierDamage(float damage);
  void PlayerBarrierRecovery();
  void EnemyBarrierRecovery();
  engine::Vector3 GetPlayerBarrierPosition() const;
  engine::Vector3 GetEnemyBarrierPosition() const;
  void PopItem(engine::Vector3 itemPosition, PlayerType playerType);
  void ShowItemText(ItemType itemType);
  void BoostPlayerRapidFire(float boostRate);
  void BoostEnemyRapidFire(float boostRate);
  void PlayerBarBoostSpeed(float boostRate);
  void EnemyBarBoostSpeed(float boostRate);
  void PlayerBarBoostSize(float boostRate);
  void EnemyBarBoostSize(float boostRate);
  float GetPlayerBarMoveVectorX() const;
  float GetEnemyBarMoveVectorX() const;
  int GetEnemyAttackLevel() const;
  int GetEnemyRapidFireLevel() const;
  float GetEnemyTapInterval() const;
  // The ball manager's own list, not a copy.
  const std::vector<Ball*>& GetBallList() const;
  float GetPlayerBallFireWaitTime() const;
  float GetEnemyBallFireWaitTime() const;

  // Read-outs for tests and the headless runner.
  float Score() const { return _score; }
  int HitCount() const { return _hitCount; }
  int BreakBlockCount() const { return _breakBlockCount; }
  float StageTotalHp() const { return _stageTotalHp; }
  int BaseLevel() const { return _baseLevel; }
  StageController* Stage() const;

  void Awake() override;
  void Update() override;

  // Milliseconds between a barrier falling and the result panel.
  static constexpr int kGameEndWaitMilliseconds = 1750;
  // The saved stage right after clearing stage 5: the moment to ask for a store review.
  static constexpr int kStoreDialogStageLevel = 6;

 private:
  engine::Task GameEnd();
  void ShowGetScoreText(float score, engine::Vector3 position);
  StageController& RequireStage() const;

  Setup _setup;
  GameState _state = GameState::Before;
  float _score = 0.0f;
  int _hitCount = 0;
  engine::WeakRef<StageController> _stage;
  float _stageTotalHp = 0.0f;
  int _baseLevel = 0;
  int _breakBlockCount = 0;
};
