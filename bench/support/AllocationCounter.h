#pragma once
// Counts every global operator new in the process, so a benchmark can prove a frame
// allocates nothing in steady state. Replacing operator new is process-wide: link this
// only into benchmark executables.
#include <cstdint>

namespace bench {

// Allocations made since the process started.
std::uint64_t AllocationCount();

}  // namespace bench
