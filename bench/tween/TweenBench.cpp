// Tween step cost in a busy match: endless yoyo gates, reusable block pulses replayed on hits,
// and fresh popup sequences and shortcut tweens started and finished every frame. Reports
// allocations per frame in steady state, which must be zero.
// HalfTransparentBalls: the sequences most alive in a full match, a gate ball's 2 s of half
// transparency (an interval and a callback at its end), about 180 at once, linked to their
// balls, three ending and three new ones made every other frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "support/AllocationCounter.h"

namespace {

using engine::DOTween;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Transform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGates = 20;
constexpr int kBlocks = 120;
constexpr int kPopups = 64;
constexpr int kWarmUpFrames = 240;

// The objects and tweens of the match, plus the work of one frame. Gates loop by themselves,
// pulses are kept and replayed, and popup sequences are built anew each frame.
struct Scene {
  std::vector<Transform*> gates;
  std::vector<Transform*> blocks;
  std::vector<Sequence> pulses;
  std::vector<Transform*> popups;
  int frame = 0;
  int finished = 0;

  Scene() {
    DOTween::SetTweensCapacity(600, 200);
    for (int i = 0; i < kGates; ++i) {
      GameObject* go = GameObject::Create("gate");
      gates.push_back(go->GetTransform());
      // -1 loops means the tween never completes, so the gates stay active for the whole run.
      engine::DOMoveX(*go->GetTransform(), 2.18f, 2.0f)
          .SetEase(Ease::InOutCubic)
          .SetLoops(-1, LoopType::Yoyo)
          .SetLink(go);
    }
    for (int i = 0; i < kBlocks; ++i) {
      GameObject* go = GameObject::Create("block");
      Transform& t = *go->GetTransform();
      blocks.push_back(&t);
      // Grows the block and shrinks it back in 0.1 s. Without SetAutoKill(false) the sequence
      // would be killed on completion and the kept handle could not be restarted.
      Sequence pulse = DOTween::Sequence()
                           .Append(engine::DOScale(t, 1.1f, 0.05f))
                           .Append(engine::DOScale(t, 1.0f, 0.05f))
                           .SetAutoKill(false)
                           .SetLink(go);
      // Holds the pulse still until a hit restarts it.
      pulse.Pause();
      pulses.push_back(pulse);
    }
    for (int i = 0; i < kPopups; ++i) popups.push_back(GameObject::Create("popup")->GetTransform());
  }

  void Frame(engine::Engine& engine) {
    ++frame;
    // A few block hits and one score popup per frame, each popup living 0.75 s.
    for (int i = 0; i < 3; ++i) pulses[static_cast<std::size_t>((frame * 7 + i * 31) % kBlocks)].Restart();
    // A popup comes round again after 64 frames, about 1.07 s, so its 0.75 s sequence has ended by
    // then.
    Transform& popup = *popups[static_cast<std::size_t>(frame % kPopups)];
    // Each Join runs beside the move appended before it, so the length is 0.5 + 0.25 s. The moves
    // are relative because the popup is never put back: each use lifts it by another 0.15.
    DOTween::Sequence()
        .Append(engine::DOLocalMoveY(popup, 0.1f, 0.5f).SetRelative())
        .Join(engine::DOScale(popup, 1.2f, 0.05f))
        .Append(engine::DOLocalMoveY(popup, 0.05f, 0.25f).SetRelative())
        .Join(engine::DOScale(popup, 1.0f, 0.25f))
        .OnComplete([this] { ++finished; });
    engine::DOScale(*blocks[static_cast<std::size_t>(frame % kBlocks)], 1.0f, 0.1f);
    engine.Step(kFrame);
  }
};

void BM_TweenFrame(benchmark::State& state) {
  engine::Engine engine;
  Scene scene;
  // 240 frames are 4 s: a full there-and-back of the gates, and more than one use of every popup.
  for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame(engine);
  const std::uint64_t allocationsBefore = testing_support::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    scene.Frame(engine);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(testing_support::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
  state.counters["live_tweens"] = DOTween::TotalActiveTweens();
  benchmark::DoNotOptimize(scene.finished);
}
BENCHMARK(BM_TweenFrame);

constexpr int kHalfTransparentBalls = 192;
constexpr int kNewPerTwoFrames = 3;

void BM_HalfTransparentBalls(benchmark::State& state) {
  engine::Engine engine;
  DOTween::SetTweensCapacity(600, 200);
  std::vector<GameObject*> balls;
  for (int i = 0; i < kHalfTransparentBalls; ++i) balls.push_back(GameObject::Create("ball"));
  int ended = 0;
  std::size_t next = 0;
  const auto fire = [&] {
    GameObject* ball = balls[next++ % balls.size()];
    DOTween::Sequence().AppendInterval(2.0f).OnComplete([&ended] { ++ended; }).SetLink(ball);
  };
  std::int64_t frames = 0;
  const auto frame = [&] {
    if (frames++ % 2 == 0) {
      for (int i = 0; i < kNewPerTwoFrames; ++i) fire();
    }
    engine.Step(kFrame);
  };
  // Past the first 2 s: as many end as begin.
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const std::uint64_t allocationsBefore = testing_support::AllocationCount();
  const std::int64_t framesBefore = frames;
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = static_cast<double>(testing_support::AllocationCount() - allocationsBefore) /
                                       static_cast<double>(frames - framesBefore);
  state.counters["live_tweens"] = DOTween::TotalActiveTweens();
  benchmark::DoNotOptimize(ended);
}
BENCHMARK(BM_HalfTransparentBalls);

}  // namespace
