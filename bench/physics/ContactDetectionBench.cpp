// Trigger physics cost of a full field (FieldScene.h): 500 moving balls against 60 static
// boxes (four walls and a block grid) and two paddles, one begin-contact pass per frame.
// The benchmark argument is the broadphase cell edge in hundredths of a unit (0: the default),
// e.g. --benchmark_filter=. after changing Arg(0) to Arg(20).
// BM_ContactDetector measures the plain contact search; BM_PhysicsWorldStep (in
// PhysicsWorldBench.cpp) the whole step through components.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "FieldScene.h"
#include "engine/physics/ContactDetector.h"
#include "support/AllocationCounter.h"

namespace {

using engine::ContactDetector;
using engine::ContactSet;
using engine::Shape2D;
using engine::Vector2;

constexpr int kBalls = 500;
constexpr int kWarmUpFrames = 300;

struct Field {
  std::vector<ContactDetector::Proxy> proxies;
  std::vector<Vector2> velocity;  //!< per ball, world units per frame
  std::size_t firstBall = 0;

  Field() {
    const field_scene::Scene scene = field_scene::Make(kBalls);
    std::uint32_t id = 1;
    for (const field_scene::Box& box : scene.boxes) {
      proxies.push_back({Shape2D::Box(box.center, box.size), id++, 0, box.moving, false});
    }
    firstBall = proxies.size();
    for (const field_scene::Ball& ball : scene.balls) {
      proxies.push_back({Shape2D::Circle(ball.position, field_scene::kBallRadius), id++,
                         static_cast<std::uint32_t>(field_scene::kBallLayer), true, false});
      velocity.push_back(ball.velocity * field_scene::kFrameSeconds);
    }
  }

  void Move() {
    for (std::size_t i = firstBall; i < proxies.size(); ++i) {
      Vector2& c = proxies[i].shape.center;
      Vector2& vel = velocity[i - firstBall];
      c += vel;
      vel = field_scene::Bounce(c, vel);
    }
  }
};

void BM_ContactDetector(benchmark::State& state) {
  Field field;
  ContactDetector detector;
  if (state.range(0) > 0) detector.SetCellSize(static_cast<float>(state.range(0)) / 100.0f);
  detector.Matrix().IgnoreLayerCollision(field_scene::kBallLayer, field_scene::kBallLayer);
  std::vector<ContactSet::Key> began;
  for (int i = 0; i < kWarmUpFrames; ++i) {
    field.Move();
    detector.Step(field.proxies, began);
  }
  std::uint64_t begins = 0;
  const std::uint64_t allocationsBefore = testing_support::AllocationCount();
  for (auto _ : state) {
    field.Move();
    detector.Step(field.proxies, began);
    begins += began.size();
    benchmark::DoNotOptimize(began.data());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(testing_support::AllocationCount() - allocationsBefore) / frames;
  state.counters["begins_per_frame"] = static_cast<double>(begins) / frames;
  state.counters["touching"] = static_cast<double>(detector.Contacts().Touching().size());
}

}  // namespace

BENCHMARK(BM_ContactDetector)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
