// Trigger physics cost of a full field: 500 moving balls against 60 static boxes (four walls
// and a block grid) and two paddles on the 5.36 x 9.6 field, one begin-contact pass per frame.
// The benchmark argument is the broadphase cell edge in hundredths of a unit (0: the default),
// e.g. --benchmark_filter=. after changing Arg(0) to Arg(20).
// BM_ContactDetector measures the plain contact search; BM_PhysicsWorldStep (in
// PhysicsWorldBench.cpp) the whole step through components.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/ContactDetector.h"
#include "support/AllocationCounter.h"

namespace {

using engine::ContactDetector;
using engine::ContactSet;
using engine::Shape2D;
using engine::Vector2;

constexpr float kHalfWidth = 5.36f * 0.5f;
constexpr float kHalfHeight = 9.6f * 0.5f;
constexpr float kBallRadius = 0.08f;
constexpr std::uint32_t kBallLayer = 8;
constexpr int kBalls = 500;
constexpr int kWarmUpFrames = 300;

struct Field {
  std::vector<ContactDetector::Proxy> proxies;
  std::vector<Vector2> velocity;  //!< per ball, world units per frame
  std::size_t firstBall = 0;

  Field() {
    std::uint32_t id = 1;
    auto box = [&](Vector2 at, Vector2 size) { proxies.push_back({Shape2D::Box(at, size), id++, 0, false, false}); };
    // Four walls just outside the field.
    box({-kHalfWidth - 0.1f, 0}, {0.2f, 9.6f});
    box({kHalfWidth + 0.1f, 0}, {0.2f, 9.6f});
    box({0, kHalfHeight + 0.1f}, {5.36f, 0.2f});
    box({0, -kHalfHeight - 0.1f}, {5.36f, 0.2f});
    // 56 blocks, 7 x 8, in the middle band.
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 7; ++col) {
        box({-2.1f + 0.7f * static_cast<float>(col), -1.75f + 0.5f * static_cast<float>(row)}, {0.5f, 0.3f});
      }
    }
    // Two paddles: moving bodies on the default layer.
    proxies.push_back({Shape2D::Box({0, -4.2f}, {1.2f, 0.2f}), id++, 0, true, false});
    proxies.push_back({Shape2D::Box({0, 4.2f}, {1.2f, 0.2f}), id++, 0, true, false});
    firstBall = proxies.size();
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<float> x(-kHalfWidth + kBallRadius, kHalfWidth - kBallRadius);
    std::uniform_real_distribution<float> y(-kHalfHeight + kBallRadius, kHalfHeight - kBallRadius);
    std::uniform_real_distribution<float> v(-0.1f, 0.1f);
    for (int i = 0; i < kBalls; ++i) {
      proxies.push_back({Shape2D::Circle({x(rng), y(rng)}, kBallRadius), id++, kBallLayer, true, false});
      velocity.push_back({v(rng), v(rng)});
    }
  }

  // Balls fly straight and turn back at the field's edge, so they keep crossing blocks.
  void Move() {
    for (std::size_t i = firstBall; i < proxies.size(); ++i) {
      Vector2& c = proxies[i].shape.center;
      Vector2& vel = velocity[i - firstBall];
      c += vel;
      if (c.x < -kHalfWidth || c.x > kHalfWidth) vel.x = -vel.x;
      if (c.y < -kHalfHeight || c.y > kHalfHeight) vel.y = -vel.y;
    }
  }
};

void BM_ContactDetector(benchmark::State& state) {
  Field field;
  ContactDetector detector;
  if (state.range(0) > 0) detector.SetCellSize(static_cast<float>(state.range(0)) / 100.0f);
  detector.Matrix().IgnoreLayerCollision(kBallLayer, kBallLayer);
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
