// The whole physics step through components: the field of FieldScene.h built as objects
// (EngineField.h), 500 balls.
// BM_PhysicsWorldStep: the balls move themselves before the step, as the game's balls do in
// their per-frame step (not timed: that is the ball's cost, not physics').
// BM_PhysicsWorldStepWithVelocity: the bodies' velocity moves the balls inside the step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "EngineField.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kBalls = 500;
constexpr int kWarmUpFrames = 300;

void RunField(benchmark::State& state, bool moveByVelocity) {
  EngineField field(field_scene::Make(kBalls), false);
  PhysicsWorld& world = field.World();
  if (state.range(0) > 0) world.SetCellSize(static_cast<float>(state.range(0)) / 100.0f);
  for (int i = 0; i < kWarmUpFrames; ++i) field.Frame();

  // The game's way: each ball steps its own transform, bodies stay at rest.
  std::vector<Transform*>& transforms = field.Transforms();
  std::vector<Vector2> perFrame;
  for (Rigidbody2D* body : field.Bodies()) perFrame.push_back(body->Velocity() * field_scene::kFrameSeconds);
  auto moveOwn = [&] {
    for (std::size_t i = 0; i < transforms.size(); ++i) {
      const Vector3 p = transforms[i]->LocalPosition();
      perFrame[i] = field_scene::Bounce(p.XY(), perFrame[i]);
      transforms[i]->SetLocalPosition({p.x + perFrame[i].x, p.y + perFrame[i].y, p.z});
    }
  };
  if (!moveByVelocity) {
    for (Rigidbody2D* body : field.Bodies()) body->SetVelocity(Vector2::Zero());
  }

  std::uint64_t begins = 0;
  const std::uint64_t allocationsBefore = testing_support::AllocationCount();
  for (auto _ : state) {
    if (!moveByVelocity) {
      state.PauseTiming();
      moveOwn();
      state.ResumeTiming();
    }
    field.Step();
    begins += world.BeganCount();
    if (moveByVelocity) field.Bounce();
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
