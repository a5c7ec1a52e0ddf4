#include "engine/async/ManualWallClock.h"

#include <cmath>

namespace engine {

void ManualWallClock::Advance(std::chrono::nanoseconds step) {
  if (step.count() > 0) _now += step;
}

void ManualWallClock::AdvanceSeconds(float seconds) {
  // Seconds to nanoseconds needs more than float's 24 bits; the step itself is still a float.
  Advance(std::chrono::nanoseconds(std::llround(static_cast<double>(seconds) * 1e9)));
}

}  // namespace engine
