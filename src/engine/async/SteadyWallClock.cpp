/*
 * Reports monotonic time as nanoseconds since that clock's own epoch, so only differences between
 * readings mean anything.
 */
#include "engine/async/SteadyWallClock.h"

namespace engine {

std::chrono::nanoseconds SteadyWallClock::Now() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace engine
