/*
 * Each damage or recovery call changes one wall first and then recomputes the outline colour for
 * both, because the colour depends on the hit points of the two walls together. Start does the
 * same once, so the texts have their colour before the first hit.
 */
#include "match/BarrierManager.h"

#include "engine/core/GameObject.h"
#include "match/Barrier.h"

void BarrierManager::Configure(const Setup& setup) { _setup = setup; }

void BarrierManager::Start() { SetBarrierHpTextColor(); }

void BarrierManager::PlayerDamage(float damage) {
  _setup.playerBarrier->ReceiveDamage(damage);
  SetBarrierHpTextColor();
}

void BarrierManager::EnemyDamage(float damage) {
  _setup.enemyBarrier->ReceiveDamage(damage);
  SetBarrierHpTextColor();
}

void BarrierManager::PlayerRecovery() {
  _setup.playerBarrier->RecoveryBarrier();
  SetBarrierHpTextColor();
}

void BarrierManager::EnemyRecovery() {
  _setup.enemyBarrier->RecoveryBarrier();
  SetBarrierHpTextColor();
}

engine::Vector3 BarrierManager::GetPlayerPosition() const { return _setup.playerBarrier->GetTransform()->Position(); }

engine::Vector3 BarrierManager::GetEnemyPosition() const { return _setup.enemyBarrier->GetTransform()->Position(); }

void BarrierManager::SetBarrierHpTextColor() {
  const float playerHp = _setup.playerBarrier->Hp();
  // The player's share of the combined hit points: 300 against 100 gives 300 / 400 = 0.75. Both
  // walls receive this same player-side rate, not each its own share.
  const float rate = playerHp / (playerHp + _setup.enemyBarrier->Hp());
  _setup.playerBarrier->SetBarrierHpTextColor(rate);
  _setup.enemyBarrier->SetBarrierHpTextColor(rate);
}
