#pragma once
// Owns the two walls: routes damage and recovery to the right side and keeps both hit-point
// outlines in one colour that says who is ahead. Reached only through the match manager.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class Barrier;

class BarrierManager : public engine::Component {
 public:
  struct Setup {
    Barrier* playerBarrier = nullptr;
    Barrier* enemyBarrier = nullptr;
  };
  void Configure(const Setup& setup);

  void PlayerDamage(float damage);
  void EnemyDamage(float damage);
  void PlayerRecovery();
  void EnemyRecovery();
  engine::Vector3 GetPlayerPosition() const;
  engine::Vector3 GetEnemyPosition() const;

  void Start() override;

 private:
  void SetBarrierHpTextColor();

  Setup _setup;
};
