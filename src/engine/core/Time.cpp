/*
 * Forwards each call to whichever engine is current, which holds the clock, the time scale and the
 * frame rate target. Nothing is cached here, so a value read earlier does not follow a later step
 * or a change of engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
float Time::TimeScale() { return Engine::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
float Time::CurrentTime() { return Engine::Current().ScaledTime(); }
float Time::UnscaledTime() { return Engine::Current().UnscaledTime(); }
std::int64_t Time::FrameCount() { return Engine::Current().FrameCount(); }
int Time::TargetFrameRate() { return Engine::Current().TargetFrameRate(); }
void Time::SetTargetFrameRate(int framesPerSecond) { Engine::Current().SetTargetFrameRate(framesPerSecond); }

}  // namespace engine
