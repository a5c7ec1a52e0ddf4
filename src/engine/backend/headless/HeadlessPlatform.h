#pragma once
// The platform for tests and the --headless run: no window, no sound card. It drives an
// Engine with fixed frames (1/60 s unless told otherwise), records what was drawn in a
// RecordingRenderDevice, plays audio into a HeadlessAudioDevice, answers platform services
// with a FakePlatformServices and keeps a virtual wall clock that moves with the frames, so
// "frame 31" and "1750 ms later" are both exact. Screen size defaults to 540 x 960.
//
//   HeadlessPlatform platform;        // owns a fresh Engine (now Engine::Current())
//   platform.RunFrames(60);           // one second of game
//   platform.Device().Texts();        // what the last frame drew
#include <chrono>
#include <functional>
#include <memory>

#include "engine/async/ManualWallClock.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/backend/headless/RecordingRenderDevice.h"
#include "engine/core/FakePlatformServices.h"

namespace engine {

class Engine;

class HeadlessPlatform {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // Creates and owns an Engine.
  HeadlessPlatform();
  // Drives an engine the caller owns (its screen is set to 540 x 960 like a fresh one);
  // detaches from it (device, services, audio, clock) on destruction.
  // The engine must outlive the platform.
  explicit HeadlessPlatform(Engine& engine);
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Engine& GetEngine() { return *_engine; }
  RecordingRenderDevice& Device() { return _device; }
  FakePlatformServices& Services() { return _services; }
  HeadlessAudioDevice& Audio() { return *_audio; }
  // Virtual wall clock behind Delay (the engine's TaskScheduler clock): starts at 0, moves by
  // each frame's unscaled delta before the frame. Advance it by hand to jump wall time alone.
  ManualWallClock& Clock() { return *_clock; }
  std::chrono::nanoseconds WallTime() const { return _clock->Now(); }

  void SetScreenSize(int width, int height);
  // Also sends OnApplicationPause to every component.
  void SetApplicationPaused(bool paused);

  // One frame of `seconds` (unscaled); the clock advances first, then Engine::Step.
  void RunFrame(float seconds = kFrameSeconds);
  void RunFrames(int count, float seconds = kFrameSeconds);
  // Frames until the condition holds (checked after each frame) or maxFrames ran.
  // Returns whether it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames, float seconds = kFrameSeconds);
  // As many whole frames as fit in `seconds` (at least one).
  void RunSeconds(float seconds, float frameSeconds = kFrameSeconds);

 private:
  void Attach();

  // Declared before the engine so they outlive it: the engine's objects may reach them while
  // being torn down.
  RecordingRenderDevice _device;
  FakePlatformServices _services;
  std::shared_ptr<HeadlessAudioDevice> _audio;
  std::shared_ptr<ManualWallClock> _clock;
  std::unique_ptr<Engine> _ownedEngine;
  Engine* _engine;
};

}  // namespace engine
