#pragma once
// The clock Delay measures milliseconds against. Injectable so tests and the headless mode can
// run wall-clock waits on virtual time: SteadyWallClock reads the OS monotonic clock,
// ManualWallClock only moves when told to. Now() never goes backwards.
#include <chrono>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::nanoseconds Now() const = 0;
};

}  // namespace engine
