#pragma once
// Wall clock on std::chrono::steady_clock: real elapsed time, immune to clock changes.
#include "engine/async/WallClock.h"

namespace engine {

class SteadyWallClock final : public WallClock {
 public:
  std::chrono::nanoseconds Now() const override;
};

}  // namespace engine
