#pragma once
// Counts every global operator new of the test or benchmark executable that uses it, so it can
// show that steady-state frames allocate nothing. Calling AllocationCount links the counter in, and with it
// a replacement operator new for that whole executable; executables that never call it keep the
// standard one.
#include <cstdint>

namespace testing_support {

// Allocations made since the process started.
std::uint64_t AllocationCount();

}  // namespace testing_support
