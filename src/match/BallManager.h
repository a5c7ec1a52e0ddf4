#pragma once
// Fires both sides' balls, keeps the list of balls in play (at most 500), sweeps out the balls
// that crossed a dead line and makes the extra balls of multiplying gates. Owns the ball pool:
// 750 balls made in advance, 50 per frame, from the first frame on. Also shows the hint text
// after 2 s without a touch.
// Removal is idempotent per shot: the first request (barrier hit, gate, sweep) takes the ball
// out of play and counts it out; the ball returns to the pool once, whichever request ends last.
#include <memory>
#include <vector>

#include "common/PlayerType.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Ball;
class BallPool;

class BallManager : public engine::Component {
 public:
  // Vertical distance between a paddle and the point its balls appear at.
  static constexpr float kFirePositionOffsetY = 0.2f;
  static constexpr int kMaxBallCount = 500;
  static constexpr int kPoolPreloadCount = 750;
  static constexpr int kPoolPreloadPerFrame = 50;
  // Seconds without a touch before the hint shows, and its fade time.
  static constexpr float kNoneFireHintTime = 2.0f;
  static constexpr float kHintFadeTime = 0.25f;
  // Fade of a ball that crossed a dead line.
  static constexpr float kDeadLineFadeTime = 0.15f;

  // Scene wiring.
  struct Setup {
    engine::Prefab ballTemplate;              //!< builds one ball object (root carries Ball)
    engine::Text* noneFireText = nullptr;     //!< the hint; may be absent
    engine::GameObject* playerBar = nullptr;  //!< firing point of the player
    engine::GameObject* enemyBar = nullptr;   //!< firing point of the enemy
  };
  void Configure(const Setup& setup);

  BallManager();
  ~BallManager() override;

  // Returns every ball in play to the pool and empties the list.
  void Reset();
  // One ball of a multiplying gate; nothing while 500 balls are in play.
  void CreateGateBall(engine::Vector3 firePosition, engine::Vector3 moveVec, float ballSpeed,
                      PlayerType ballPlayerType);
  // Takes the ball out of play and returns it to the pool; a second request for the same shot
  // is ignored.
  void DeleteBall(Ball* deleteBall);
  // The live list of balls in play, in the order they were added.
  const std::vector<Ball*>& GetBallList() const { return _balls; }
  // Factors on the time between shots; each applies from that side's next shot on.
  void SetPlayerBoostTime(float boostRate) { _playerTimeBoost = boostRate; }
  void SetEnemyBoostTime(float boostRate) { _enemyTimeBoost = boostRate; }

  float PlayerFireWaitTime() const { return _playerFireWaitTime; }
  float EnemyFireWaitTime() const { return _enemyFireWaitTime; }
  int TotalBallCount() const { return _totalBallCount; }

  // Read-outs for tests and tools.
  int BallCount() const { return _ballCount; }
  float PlayerIntervalTime() const { return _playerIntervalTime; }
  float EnemyIntervalTime() const { return _enemyIntervalTime; }
  float PlayerTimeBoost() const { return _playerTimeBoost; }
  float EnemyTimeBoost() const { return _enemyTimeBoost; }
  bool IsShowTutorialText() const { return _isShowTutorialText; }
  float NoneFireTime() const { return _noneFireTime; }
  // Null before the first frame.
  BallPool* Pool() const { return _ballPool.get(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateHintText();
  void FireBalls();
  void SweepDeadLine();
  // Rents a ball and marks it in play (nullptr when the template gives nothing).
  Ball* RentBall();
  void AddInPlay(Ball& ball);
  // Returns the ball to the pool unless it is already there.
  void ReturnBall(Ball& ball);
  void FadeHint(float alpha);
  // Fades the hint out and starts counting the idle time again.
  void HideHint();

  Setup _setup;
  std::unique_ptr<BallPool> _ballPool;
  float _playerIntervalTime = 0.0f;
  float _enemyIntervalTime = 0.0f;
  float _noneFireTime = 0.0f;
  bool _isShowTutorialText = false;
  std::vector<Ball*> _balls;
  int _ballCount = 0;
  float _playerTimeBoost = 1.0f;
  float _enemyTimeBoost = 1.0f;
  int _totalBallCount = 0;
  float _playerFireWaitTime = 0.0f;
  float _enemyFireWaitTime = 0.0f;

  engine::Tween _hintTween;
};
