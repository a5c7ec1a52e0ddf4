// The drawn frame: the busy match (500 balls in play) in a real SDL window, each iteration one
// whole platform frame (events, update, physics, drawing, the GUI pass and present), timed
// frame by frame: the median, the 90th percentile and the heap allocations per frame once warm.
// Frames advance the game by a fixed 1/60 s, so every run draws the same frames. Needs a
// display (DISPLAY, e.g. Xvfb :31 -screen 0 540x960x24). With BD_FRAME_BMP=path the frame after
// the timed ones is also saved there as a BMP, to compare how builds draw the same frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BusyMatch.h"
#include "data/GameDataLoader.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kBallsInPlay = 500;
constexpr int kWarmUpFrames = 600;

std::filesystem::path Assets() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return "assets";
}

void BM_DrawnFrame(benchmark::State& state) {
  GameDataLoadResult loaded = LoadGameData(Assets());
  if (!loaded.Ok()) {
    state.SkipWithError("cannot load the assets (run from the repository or set BD_ASSETS)");
    return;
  }
  engine::Engine engine;
  engine::SdlPlatform::Options options;
  options.title = "Barrier Duel: drawn frame";
  options.audio = false;
  options.fixedFrameSeconds = 1.0f / 60.0f;
  engine::SdlPlatform platform(engine, options);
  if (!platform.Open()) {
    state.SkipWithError("no window: is a display (DISPLAY) available?");
    return;
  }
  BusyMatch match(loaded.data, kBallsInPlay, [&platform] { platform.RunFrame(); });
  for (int i = 0; i < kWarmUpFrames; ++i) {
    match.TopUp();
    match.Frame();
  }

  std::vector<double> frameMillis;
  frameMillis.reserve(1 << 16);
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    match.TopUp();
    state.ResumeTiming();
    const std::uint64_t before = testing_support::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    match.Frame();
    const auto end = std::chrono::steady_clock::now();
    allocations += testing_support::AllocationCount() - before;
    if (frameMillis.size() < frameMillis.capacity()) {
      frameMillis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    ++frames;
  }
  if (const char* path = std::getenv("BD_FRAME_BMP"); path != nullptr && *path != '\0') {
    if (auto* device = dynamic_cast<engine::SdlRenderDevice*>(engine::Renderer::Current().Device())) {
      device->SaveNextFrame(path);
      match.Frame();
    }
  }
  std::sort(frameMillis.begin(), frameMillis.end());
  const auto at = [&](double q) {
    return frameMillis.empty() ? 0.0
                               : frameMillis[static_cast<std::size_t>(q * static_cast<double>(frameMillis.size() - 1))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p90_ms"] = at(0.9);
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
