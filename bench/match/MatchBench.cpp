// The cost of a match. MatchFrame: one frame of the real in-game scene in play with 50, 250 or
// 500 balls in flight, the most a match holds (every update, tween, timer and the physics
// step; nothing drawn), timed frame by frame, reporting the median, the median per ball and
// the heap allocations per frame in steady state (with vibration on, and at 500 balls also
// muted).
// HeadlessStage1Match: a whole stage-1 match played by the built-in player on the headless
// platform, reported as multiples of real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "BusyMatch.h"
#include "HeadlessRunner.h"
#include "audio/Vibration.h"
#include "common/GameState.h"
#include "data/GameDataLoader.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "match/BallManager.h"
#include "match/InGameManager.h"
#include "support/AllocationCounter.h"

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

  std::vector<double> frameMicros;
  frameMicros.reserve(1 << 20);
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  std::int64_t ballsAtFrameStart = 0;
  for (auto _ : state) {
    state.PauseTiming();
    match.TopUp();
    ballsAtFrameStart += match.Parts().ballManager->BallCount();
    state.ResumeTiming();
    const std::uint64_t before = testing_support::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    match.Frame();
    const auto end = std::chrono::steady_clock::now();
    allocations += testing_support::AllocationCount() - before;
    if (frameMicros.size() < frameMicros.capacity()) {
      frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ++frames;
  }
  if (match.Parts().manager->State() != GameState::Play) state.SkipWithError("the match left play");
  std::sort(frameMicros.begin(), frameMicros.end());
  const auto at = [&](double q) {
    return frameMicros.empty() ? 0.0 : frameMicros[static_cast<std::size_t>(q * (frameMicros.size() - 1))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["median_ns_per_ball"] = at(0.5) * 1000.0 / static_cast<double>(state.range(0));
  state.counters["p95_us"] = at(0.95);
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["balls"] = frames > 0 ? static_cast<double>(ballsAtFrameStart) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_MatchFrame)
    ->ArgNames({"balls", "vibration"})
    ->Args({50, 1})
    ->Args({250, 1})
    ->Args({500, 1})
    ->Args({500, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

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
