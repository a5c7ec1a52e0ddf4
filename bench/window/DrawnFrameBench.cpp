// The drawn frame: the busy match (500 balls in play) in a real SDL window, each iteration one
// whole platform frame (events, update, physics, drawing, the GUI pass and present), timed
// frame by frame: the median, the 90th percentile and the heap allocations per frame once warm.
// Frames advance the game by a fixed 1/60 s, so every run draws the same frames. Needs a
// display (DISPLAY, e.g. Xvfb :31 -screen 0 540x960x24). With BD_FRAME_BMP=path the frame after
// the timed ones is also saved there as a BMP, to compare how builds draw the same frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BusyMatch.h"
#include "data/GameDataLoader.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "support/FrameSamples.h"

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

  testing_support::FrameSamples samples(1 << 16);
  for (auto _ : state) {
    state.PauseTiming();
    match.TopUp();
    state.ResumeTiming();
    samples.Time([&match] { match.Frame(); });
  }
  if (const char* path = std::getenv("BD_FRAME_BMP"); path != nullptr && *path != '\0') {
    if (auto* device = dynamic_cast<engine::SdlRenderDevice*>(engine::Renderer::Current().Device())) {
      device->SaveNextFrame(path);
      match.Frame();
    }
  }
  state.counters["median_ms"] = samples.Quantile(0.5) * 1e3;
  state.counters["p90_ms"] = samples.Quantile(0.9) * 1e3;
  state.counters["allocs_per_frame"] = samples.AllocationsPerFrame();
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
