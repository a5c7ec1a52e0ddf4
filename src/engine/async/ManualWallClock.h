#pragma once
// A virtual wall clock that starts at zero and moves only by Advance. Tests drive it by hand;
// TaskScheduler::UseFrameClock advances one by each frame's unscaled delta. Negative steps
// are ignored so time never runs backwards.
#include "engine/async/WallClock.h"

namespace engine {

class ManualWallClock final : public WallClock {
 public:
  std::chrono::nanoseconds Now() const override { return _now; }
  void Advance(std::chrono::nanoseconds step);
  void AdvanceMilliseconds(long long milliseconds) { Advance(std::chrono::milliseconds(milliseconds)); }
  // Rounded to the nearest nanosecond.
  void AdvanceSeconds(float seconds);

 private:
  std::chrono::nanoseconds _now{0};
};

}  // namespace engine
