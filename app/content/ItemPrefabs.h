#pragma once
// The four item templates: one small generated picture per kind, its sprite on a child so the
// item's own transform stays free for the flight. Each root carries an Item of its kind.
#include "match/ItemManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

engine::GameObject* BuildItemBoostBarSpeed(engine::Transform* parent);
engine::GameObject* BuildItemBoostBarSize(engine::Transform* parent);
engine::GameObject* BuildItemRecoveryBarrier(engine::Transform* parent);
engine::GameObject* BuildItemBoostRapidFire(engine::Transform* parent);

// The item manager's templates, wired as the scene sets them.
ItemManager::Setup ItemManagerSetup();
