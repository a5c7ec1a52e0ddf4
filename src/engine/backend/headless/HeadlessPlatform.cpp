// Headless platform wiring: device, services, audio and the virtual clock lent to the
// engine, taken back when a borrowed engine outlives the platform.
#include "engine/backend/headless/HeadlessPlatform.h"

#include <cmath>

#include "engine/async/TaskScheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

// _ownedEngine is declared before _engine, so get() reads a pointer that is already set.
// Afterwards the methods work through _engine, and _ownedEngine only tells the destructor which
// case applies.
HeadlessPlatform::HeadlessPlatform()
    : _audio(std::make_shared<HeadlessAudioDevice>()),
      _clock(std::make_shared<ManualWallClock>()),
      _ownedEngine(std::make_unique<Engine>()),
      _engine(_ownedEngine.get()) {
  Attach();
}

HeadlessPlatform::HeadlessPlatform(Engine& engine)
    : _audio(std::make_shared<HeadlessAudioDevice>()), _clock(std::make_shared<ManualWallClock>()), _engine(&engine) {
  Attach();
}

HeadlessPlatform::~HeadlessPlatform() {
  if (_ownedEngine) {
    // Destroying the engine here, while the device, services, audio and clock members are all
    // still alive, lets its teardown use them.
    _ownedEngine.reset();
    return;
  }
  // A borrowed engine lives on: take our device and services back from it.
  if (Renderer* renderer = _engine->FindSubsystem<Renderer>()) renderer->SetDevice(nullptr);
  _engine->SetPlatformServices(nullptr);
  if (AudioSystem* audio = _engine->FindSubsystem<AudioSystem>()) audio->SetDevice(nullptr);
  if (TaskScheduler* tasks = _engine->FindSubsystem<TaskScheduler>()) tasks->SetClock(nullptr);
}

// The services and render device are lent as plain addresses of members, so a borrowed engine must
// be given null for them before this object dies.
void HeadlessPlatform::Attach() {
  _engine->SetPlatformServices(&_services);
  _engine->SetScreenSize(kDefaultWidth, kDefaultHeight);
  _engine->Subsystem<Renderer>().SetDevice(&_device);
  _engine->Subsystem<AudioSystem>().SetDevice(_audio);
  _engine->Subsystem<TaskScheduler>().SetClock(_clock);
}

void HeadlessPlatform::SetScreenSize(int width, int height) { _engine->SetScreenSize(width, height); }

void HeadlessPlatform::SetApplicationPaused(bool paused) { _engine->SetApplicationPaused(paused); }

void HeadlessPlatform::RunFrame(float seconds) {
  // Moving the clock first means code that reads it during the step already sees this frame's
  // time.
  _clock->AdvanceSeconds(seconds);
  _engine->Step(seconds);
}

void HeadlessPlatform::RunFrames(int count, float seconds) {
  for (int i = 0; i < count; ++i) RunFrame(seconds);
}

// The condition is not tested before the first frame, so one that already holds still costs a
// frame, and maxFrames of 0 returns false without asking.
bool HeadlessPlatform::RunUntil(const std::function<bool()>& condition, int maxFrames, float seconds) {
  for (int i = 0; i < maxFrames; ++i) {
    RunFrame(seconds);
    if (condition()) return true;
  }
  return false;
}

void HeadlessPlatform::RunSeconds(float seconds, float frameSeconds) {
  // A partial frame is rounded up: 0.02 s at 1/60 s is 1.2 frames, so 2 run. The small subtraction
  // keeps float noise from adding a frame, as when a quotient of 30.00001 must stay 30. A frame
  // length of zero or less runs a single frame.
  const int frames = frameSeconds > 0.0f ? static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f)) : 1;
  RunFrames(frames < 1 ? 1 : frames, frameSeconds);
}

}  // namespace engine
