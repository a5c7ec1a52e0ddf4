// Counts heap allocations made by frames of a busy scene that creates nothing: the core's
// per-frame work (Start queue, Update walk, activation flips, destroy phase) must not allocate.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

class Mover : public Component {
 public:
  void Update() override { GetTransform()->Translate({0.01f, 0.0f, 0.0f}); }
};

class Toggler : public Component {
 public:
  explicit Toggler(std::vector<GameObject*>& pool) : _pool(pool) {}
  void Update() override {
    // Like a ball pool: return a few, rent a few, every frame.
    for (int i = 0; i < 10; ++i) {
      GameObject* go = _pool[_next++ % _pool.size()];
      go->SetActive(!go->ActiveSelf());
    }
  }

 private:
  std::vector<GameObject*>& _pool;
  std::size_t _next = 0;
};

TEST(SteadyStateAllocationTest, FramesOfABusySceneAllocateNothing) {
  Engine engine;
  int steps = 0;
  engine.AddFrameStep(FramePhase::Physics, [&steps] { ++steps; });
  std::vector<GameObject*> pool;
  GameObject* root = GameObject::Create("Balls");
  for (int i = 0; i < 750; ++i) {
    GameObject* ball = GameObject::Create("Ball", root->GetTransform());
    ball->AddComponent<Mover>();
    pool.push_back(ball);
  }
  GameObject::Create("Manager")->AddComponent<Toggler>(pool);
  // Warm up: every ball starts (and is flipped) once, so all lists reach their size.
  for (int i = 0; i < 200; ++i) engine.Step(1.0f / 60.0f);

  const std::uint64_t before = testing_support::AllocationCount();
  for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  EXPECT_EQ(steps, 320);
}

}  // namespace
