// Counts heap allocations made by frames of a busy field: balls moving by their bodies,
// touching walls and blocks, some returned and rented again every frame, contacts delivered.
// Once the buffers have grown, the physics step must allocate nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

// Turns a ball back at the field's edge, from its own contacts.
class Bouncer : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    ++contacts;
    auto* body = GetComponent<Rigidbody2D>();
    const Vector2 v = body->Velocity();
    const Vector2 away = GetTransform()->Position().XY() - other.Bounds().center;
    body->SetVelocity({away.x * v.x < 0.0f ? -v.x : v.x, away.y * v.y < 0.0f ? -v.y : v.y});
  }
  int contacts = 0;
};

// Like a ball pool: returns a few balls and rents a few back, every frame.
class Recycler : public Component {
 public:
  explicit Recycler(std::vector<GameObject*>& balls) : _balls(balls) {}
  void Update() override {
    for (int k = 0; k < 3; ++k) {
      _balls[_next % _balls.size()]->SetActive(false);
      _balls[(_next + _balls.size() / 2) % _balls.size()]->SetActive(true);
      ++_next;
    }
  }

 private:
  std::vector<GameObject*>& _balls;
  std::size_t _next = 0;
};

TEST(PhysicsSteadyState, FramesAllocateNothing) {
  Engine engine;
  Physics2D::IgnoreLayerCollision(8, 8);
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 7; ++col) {
      GameObject* block = GameObject::Create("Block");
      block->GetTransform()->SetPosition(
          {-2.1f + 0.7f * static_cast<float>(col), -1.5f + 0.6f * static_cast<float>(row), 0});
      block->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.3f});
    }
  }
  for (const float x : {-2.8f, 2.8f}) {
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({x, 0, 0});
    wall->AddComponent<BoxCollider2D>(Vector2{0.2f, 9.6f});
  }
  for (const float y : {-4.9f, 4.9f}) {
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, y, 0});
    wall->AddComponent<BoxCollider2D>(Vector2{5.6f, 0.2f});
  }
  GameObject* manager = GameObject::Create("BallManager");
  std::vector<GameObject*> balls;
  for (int i = 0; i < 200; ++i) {
    GameObject* ball = GameObject::Create("Ball", manager->GetTransform());
    ball->SetLayer(8);
    ball->GetTransform()->SetLocalPosition(
        {-2.5f + 0.025f * static_cast<float>(i), -4.5f + 0.045f * static_cast<float>(i), -1});
    ball->AddComponent<CircleCollider2D>(0.08f);
    ball->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic).SetVelocity({(i % 7) - 3.0f, (i % 5) - 2.0f + 0.5f});
    ball->AddComponent<Bouncer>();
    balls.push_back(ball);
  }
  manager->AddComponent<Recycler>(balls);

  for (int i = 0; i < 240; ++i) engine.Step(1.0f / 60.0f);
  const std::uint64_t before = testing_support::AllocationCount();
  std::size_t begins = 0;
  for (int i = 0; i < 240; ++i) {
    engine.Step(1.0f / 60.0f);
    begins += PhysicsWorld::Current().BeganCount();
  }
  const std::uint64_t made = testing_support::AllocationCount() - before;
  EXPECT_GT(begins, 100u) << "the field must be busy for the check to mean anything";
  EXPECT_EQ(made, 0u);
}

}  // namespace
