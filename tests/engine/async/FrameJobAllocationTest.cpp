// A frame job runs every frame for as long as it asks to (a pool's background preload), so
// running one must not allocate, however much its closure holds.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

TEST(FrameJobAllocationTest, RepeatingJobWithALargeClosureAllocatesNothingPerFrame) {
  Engine engine;
  RoutineScheduler& scheduler = engine.Subsystem<RoutineScheduler>();
  int runs = 0;
  // Too big for std::function's inline buffer: a copy of it would go to the heap.
  const long a = 1, b = 2, c = 3, d = 4;
  scheduler.AddFrameJob([&runs, a, b, c, d] {
    runs += static_cast<int>(a + b + c + d) / 10;
    return true;
  });
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(runs, 1);

  const long before = allocations.load();
  for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(runs, 31);
  EXPECT_EQ(scheduler.FrameJobCount(), 1u);
}

TEST(FrameJobAllocationTest, JobThatAddsAndRemovesJobsWhileRunningKeepsItsClosure) {
  Engine engine;
  RoutineScheduler& scheduler = engine.Subsystem<RoutineScheduler>();
  int outerRuns = 0, innerRuns = 0;
  std::uint64_t self = 0;
  self = scheduler.AddFrameJob([&] {
    ++outerRuns;
    // Growing the job list moves the job being run; its closure must survive that.
    for (int i = 0; i < 8; ++i) {
      scheduler.AddFrameJob([&innerRuns] {
        ++innerRuns;
        return false;
      });
    }
    if (outerRuns == 2) scheduler.RemoveFrameJob(self);
    return true;
  });
  for (int frame = 0; frame < 5; ++frame) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(outerRuns, 2);
  EXPECT_EQ(innerRuns, 16);
  EXPECT_EQ(scheduler.FrameJobCount(), 0u);
}

}  // namespace
