#include "match/BlockHit.h"

#include "common/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "match/Ball.h"
#include "match/Block.h"
#include "match/InGameManager.h"

void BlockHit::Configure(const Setup& setup) { _setup = setup; }

void BlockHit::OnTriggerEnter2D(engine::Collider2D& other) {
  const InGameManager* manager = InGameManager::Instance();
  if (manager == nullptr || manager->State() != GameState::Play) return;
  engine::GameObject* otherObject = other.GetGameObject();
  if (!otherObject->CompareTag(kBallTag)) return;
  Ball* ball = otherObject->GetComponent<Ball>();
  // A contact of this step whose ball a barrier or gate took earlier in the step deals nothing.
  if (ball == nullptr || ball->IsRemoved() || ball->IsWaitCollisionTime()) return;
  if (_setup.block != nullptr) _setup.block->ReceiveDamage(ball->GetAttack(), ball->GetPlayerType());
  ball->SetWaitTime();
}
