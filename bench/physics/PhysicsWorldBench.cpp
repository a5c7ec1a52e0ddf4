// The whole physics step through components: the field of ContactDetectionBench.cpp built as
// objects (walls and blocks with box colliders, balls with circle colliders and kinematic
// bodies under a ball-manager parent).
// BM_PhysicsWorldStep: the balls move themselves before the step, as the game's balls do in
// their per-frame step (not timed: that is the ball's cost, not physics').
// BM_PhysicsWorldStepWithVelocity: the bodies' velocity moves the balls inside the step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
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

constexpr float kHalfWidth = 5.36f * 0.5f;
constexpr float kHalfHeight = 9.6f * 0.5f;
constexpr float kBallRadius = 0.08f;
constexpr int kBallLayer = 8;
constexpr int kBalls = 500;
constexpr int kWarmUpFrames = 300;
constexpr float kFrame = 1.0f / 60.0f;

GameObject* MakeBox(const char* name, Vector2 at, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
  go->AddComponent<BoxCollider2D>(size);
  return go;
}

void RunField(benchmark::State& state, bool moveByVelocity) {
  Engine engine;
  Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
  MakeBox("Left", {-kHalfWidth - 0.1f, 0}, {0.2f, 9.6f});
  MakeBox("Right", {kHalfWidth + 0.1f, 0}, {0.2f, 9.6f});
  MakeBox("Top", {0, kHalfHeight + 0.1f}, {5.36f, 0.2f});
  MakeBox("Bottom", {0, -kHalfHeight - 0.1f}, {5.36f, 0.2f});
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 7; ++col) {
      MakeBox("Block", {-2.1f + 0.7f * static_cast<float>(col), -1.75f + 0.5f * static_cast<float>(row)}, {0.5f, 0.3f});
    }
  }
  GameObject* manager = GameObject::Create("BallManager");
  std::vector<Rigidbody2D*> bodies;
  std::vector<Transform*> transforms;
  std::mt19937 rng(20261223);
  std::uniform_real_distribution<float> x(-kHalfWidth + kBallRadius, kHalfWidth - kBallRadius);
  std::uniform_real_distribution<float> y(-kHalfHeight + kBallRadius, kHalfHeight - kBallRadius);
  std::uniform_real_distribution<float> v(-6.0f, 6.0f);  // up to 0.1 per frame
  for (int i = 0; i < kBalls; ++i) {
    GameObject* ball = GameObject::Create("Ball", manager->GetTransform());
    ball->SetLayer(kBallLayer);
    ball->GetTransform()->SetLocalPosition({x(rng), y(rng), -1.0f});
    ball->AddComponent<CircleCollider2D>(kBallRadius);
    auto& body = ball->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    body.SetVelocity({v(rng), v(rng)});
    bodies.push_back(&body);
    transforms.push_back(ball->GetTransform());
  }
  // Two paddles: bodies on the default layer, as wide as the game's.
  for (const float paddleY : {-4.2f, 4.2f}) {
    GameObject* paddle = MakeBox("Paddle", {0.0f, paddleY}, {1.2f, 0.2f});
    paddle->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  }
  PhysicsWorld& world = PhysicsWorld::Current();
  if (state.range(0) > 0) world.SetCellSize(static_cast<float>(state.range(0)) / 100.0f);

  // Balls turn back at the field's edge so they keep crossing blocks; costs next to nothing.
  auto bounce = [&] {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const Vector3 p = transforms[i]->LocalPosition();
      Vector2 vel = bodies[i]->Velocity();
      if ((p.x < -kHalfWidth && vel.x < 0.0f) || (p.x > kHalfWidth && vel.x > 0.0f)) vel.x = -vel.x;
      if ((p.y < -kHalfHeight && vel.y < 0.0f) || (p.y > kHalfHeight && vel.y > 0.0f)) vel.y = -vel.y;
      bodies[i]->SetVelocity(vel);
    }
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    engine.Step(kFrame);
    bounce();
  }

  // The game's way: each ball steps its own transform, bodies stay at rest.
  std::vector<Vector2> perFrame;
  for (Rigidbody2D* body : bodies) perFrame.push_back(body->Velocity() * kFrame);
  auto moveOwn = [&] {
    for (std::size_t i = 0; i < transforms.size(); ++i) {
      Vector3 p = transforms[i]->LocalPosition();
      Vector2& d = perFrame[i];
      if ((p.x < -kHalfWidth && d.x < 0.0f) || (p.x > kHalfWidth && d.x > 0.0f)) d.x = -d.x;
      if ((p.y < -kHalfHeight && d.y < 0.0f) || (p.y > kHalfHeight && d.y > 0.0f)) d.y = -d.y;
      transforms[i]->SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
    }
  };
  if (!moveByVelocity) {
    for (Rigidbody2D* body : bodies) body->SetVelocity(Vector2::Zero());
  }

  std::uint64_t begins = 0;
  const std::uint64_t allocationsBefore = testing_support::AllocationCount();
  for (auto _ : state) {
    if (!moveByVelocity) {
      state.PauseTiming();
      moveOwn();
      state.ResumeTiming();
    }
    world.Step();
    begins += world.BeganCount();
    if (moveByVelocity) bounce();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(testing_support::AllocationCount() - allocationsBefore) / frames;
  state.counters["begins_per_frame"] = static_cast<double>(begins) / frames;
  state.counters["touching"] = static_cast<double>(world.ContactCount());
}

void BM_PhysicsWorldStep(benchmark::State& state) { RunField(state, false); }
void BM_PhysicsWorldStepWithVelocity(benchmark::State& state) { RunField(state, true); }

}  // namespace

BENCHMARK(BM_PhysicsWorldStepWithVelocity)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsWorldStep)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
