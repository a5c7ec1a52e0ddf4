#include "content/BallPrefab.h"

#include <memory>
#include <string>

#include "content/WorldParts.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "match/Ball.h"

namespace {

constexpr int kBallSortingOrder = 20;
constexpr float kHaloDiameter = kBallRadius * 4.0f;

engine::SpriteRenderer& AddSideLook(engine::GameObject& root, const char* name,
                                    const std::shared_ptr<const engine::Sprite>& look) {
  engine::SpriteRenderer& renderer =
      content_world::SpriteChild(root.GetTransform(), name, look, {kBallRadius * 2.0f, kBallRadius * 2.0f},
                                 engine::Color::White(), kBallSortingOrder);
  // Fire shows the owner's look; an unfired ball shows neither.
  renderer.GetGameObject()->SetActive(false);
  return renderer;
}

}  // namespace

engine::GameObject* BuildBall(engine::Transform* parent) {
  // Balls never test against balls: 500 of them against each other would be the whole frame.
  engine::Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);

  engine::GameObject* root = engine::GameObject::Create("Ball", parent);
  root->SetTag(std::string(Ball::kBallTag));
  root->SetLayer(kBallLayer);

  content_world::AddSprite(*root, engine::Sprite::Glow(), {kHaloDiameter, kHaloDiameter},
                           engine::Color::White().WithAlpha(0.35f), kBallSortingOrder);
  auto& collider = root->AddComponent<engine::CircleCollider2D>(kBallRadius);
  collider.SetIsTrigger(true);
  // The ball moves itself each frame; the body only makes its contacts count.
  root->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);

  // Sprites are immutable, so the 750 balls of a pool share their two looks.
  static const auto playerLook =
      engine::Sprite::Circle()->WithGradient(engine::Color::Hex(0x90CAF9), engine::Color::Hex(0x1E88E5));
  static const auto enemyLook =
      engine::Sprite::Circle()->WithGradient(engine::Color::Hex(0xEF9A9A), engine::Color::Hex(0xE53935));
  engine::SpriteRenderer& player = AddSideLook(*root, "Player", playerLook);
  engine::SpriteRenderer& enemy = AddSideLook(*root, "Enemy", enemyLook);
  root->AddComponent<Ball>().Configure({&collider, &player, &enemy});
  return root;
}
