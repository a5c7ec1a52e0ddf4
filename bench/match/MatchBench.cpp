// The cost of a match. MatchFrame: one frame of the real in-game scene in play with 50, 250 or
// 500 balls in flight, the most a match holds (every update, tween, timer and the physics
// step; nothing drawn), timed frame by frame, reporting the median, the median per ball and
// the heap allocations per frame in steady state (with vibration on, and at 500 balls also
// muted).
// HeadlessStage1Match: a whole stage-1 match played by the built-in player on the headless
// platform, reported as multiples of real time.
// MatchLoad: the in-game scene built on a fresh headless platform, its ball pool preloaded
// (750 balls), play started and everything torn down again: the cost each match of a
// headless run pays once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "BusyMatch.h"
#include "HeadlessRunner.h"
#include "audio/Vibration.h"
#include "common/GameState.h"
#include "data/GameDataLoader.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "match/BallManager.h"
#include "match/InGameManager.h"
#include "support/FrameSamples.h"

namespace {

// Long enough for the pools (tweens, popups, contact lists) to reach the match's peak.
constexpr int kWarmUpFrames = 3000;

std::filesystem::path Assets() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return "assets";
}

std::shared_ptr<const GameData> LoadData() {
  static std::shared_ptr<const GameData> data = [] {
    GameDataLoadResult loaded = LoadGameData(Assets());
    return loaded.Ok() ? loaded.data : nullptr;
  }();
  return data;
}

void BM_MatchFrame(benchmark::State& state) {
  auto data = LoadData();
  if (data == nullptr) {
    state.SkipWithError("cannot load the assets (run from the repository or set BD_ASSETS)");
    return;
  }
  HeadlessBusyMatch scenario(data, static_cast<int>(state.range(0)));
  BusyMatch& match = scenario.Match();
  // vibration:0 plays with vibration muted, as a player may set it: the cost of the hits'
  // vibration requests shows as the difference.
  Vibration::Instance()->_muteVibration = state.range(1) == 0;
  for (int i = 0; i < kWarmUpFrames; ++i) {
    match.TopUp();
    match.Frame();
  }

  testing_support::FrameSamples samples(1 << 20);
  std::int64_t ballsAtFrameStart = 0;
  for (auto _ : state) {
    state.PauseTiming();
    match.TopUp();
    ballsAtFrameStart += match.Parts().ballManager->BallCount();
    state.ResumeTiming();
    samples.Time([&match] { match.Frame(); });
  }
  if (match.Parts().manager->State() != GameState::Play) state.SkipWithError("the match left play");
  const double median = samples.Quantile(0.5) * 1e6;
  const double frames = static_cast<double>(samples.Frames());
  state.counters["median_us"] = median;
  state.counters["median_ns_per_ball"] = median * 1000.0 / static_cast<double>(state.range(0));
  state.counters["p95_us"] = samples.Quantile(0.95) * 1e6;
  state.counters["allocs_per_frame"] = samples.AllocationsPerFrame();
  state.counters["balls"] = frames > 0 ? static_cast<double>(ballsAtFrameStart) / frames : 0.0;
}
BENCHMARK(BM_MatchFrame)
    ->ArgNames({"balls", "vibration"})
    ->Args({50, 1})
    ->Args({250, 1})
    ->Args({500, 1})
    ->Args({500, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

void BM_MatchLoad(benchmark::State& state) {
  auto data = LoadData();
  if (data == nullptr) {
    state.SkipWithError("cannot load the assets (run from the repository or set BD_ASSETS)");
    return;
  }
  for (auto _ : state) {
    HeadlessBusyMatch scenario(data, 0);
    benchmark::DoNotOptimize(scenario.Match().Parts().ballManager);
  }
}
BENCHMARK(BM_MatchLoad)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_HeadlessStage1Match(benchmark::State& state) {
  HeadlessRunner::Options options;
  options.assets = Assets();
  options.autoplay = true;
  options.matches = 1;
  options.seed = 1;
  options.stage = 1;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    HeadlessRunner::RunStats stats;
    if (HeadlessRunner::Run(options, out, err, &stats) != 0) {
      state.SkipWithError("the match did not end");
      return;
    }
    gameSeconds += static_cast<double>(stats.frames) * static_cast<double>(engine::HeadlessPlatform::kFrameSeconds);
    wallSeconds += stats.seconds;
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_HeadlessStage1Match)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
