#pragma once
// Frame time of the current engine. DeltaTime is the frame's unscaled delta times TimeScale;
// both advance at the start of Engine::Step. FrameCount is 1 during the first frame.
// (CurrentTime is the scaled time since start: a member cannot share the class's name.)
#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  //!< negative values clamp to 0
  static float CurrentTime();
  static float UnscaledTime();
  static std::int64_t FrameCount();
  static int TargetFrameRate();  //!< -1: as fast as the platform likes
  static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
