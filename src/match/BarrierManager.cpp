#include "match/BarrierManager.h"

#include "engine/core/GameObject.h"
#include "match/Barrier.h"

void BarrierManager::Configure(const Setup& setup) {
  _playerBarrier = setup.playerBarrier;
  _enemyBarrier = setup.enemyBarrier;
}

void BarrierManager::Start() { SetBarrierHpTextColor(); }

void BarrierManager::PlayerDamage(float damage) {
  _playerBarrier->ReceiveDamage(damage);
  SetBarrierHpTextColor();
}

void BarrierManager::EnemyDamage(float damage) {
  _enemyBarrier->ReceiveDamage(damage);
  SetBarrierHpTextColor();
}

void BarrierManager::PlayerRecovery() {
  _playerBarrier->RecoveryBarrier();
  SetBarrierHpTextColor();
}

void BarrierManager::EnemyRecovery() {
  _enemyBarrier->RecoveryBarrier();
  SetBarrierHpTextColor();
}

engine::Vector3 BarrierManager::GetPlayerPosition() const { return _playerBarrier->GetTransform()->Position(); }

engine::Vector3 BarrierManager::GetEnemyPosition() const { return _enemyBarrier->GetTransform()->Position(); }

void BarrierManager::SetBarrierHpTextColor() {
  const float playerHp = _playerBarrier->Hp();
  const float rate = playerHp / (playerHp + _enemyBarrier->Hp());
  _playerBarrier->SetBarrierHpTextColor(rate);
  _enemyBarrier->SetBarrierHpTextColor(rate);
}
