// Work that repeats every frame in play must not allocate once warm: a frame job (a pool's
// background preload) however much its closure holds, callbacks posted back to the main
// thread, and renting and returning pooled instances (balls go out and come back all match
// long).
#include <gtest/gtest.h>

#include <vector>

#include "engine/async/ObjectPool.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

TEST(SteadyStateAllocationTest, RepeatingJobWithALargeClosureAllocatesNothingPerFrame) {
  Engine engine;
  RoutineScheduler& scheduler = engine.Subsystem<RoutineScheduler>();
  int runs = 0;
  // Too big for std::function's inline buffer: a copy of it would go to the heap.
  long a = 1, b = 2, c = 3, d = 4;  // not const: constants need no capture
  scheduler.AddFrameJob([&runs, a, b, c, d] {
    runs += static_cast<int>(a + b + c + d) / 10;
    return true;
  });
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(runs, 1);

  const std::uint64_t before = testing_support::AllocationCount();
  for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  EXPECT_EQ(runs, 31);
  EXPECT_EQ(scheduler.FrameJobCount(), 1u);
}

TEST(SteadyStateAllocationTest, JobThatAddsAndRemovesJobsWhileRunningKeepsItsClosure) {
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

TEST(SteadyStateAllocationTest, PostedCallbacksRunWithoutAllocatingOnceWarm) {
  Engine engine;
  TaskScheduler& scheduler = engine.Subsystem<TaskScheduler>();
  int runs = 0;
  // Small closures fit std::function's own buffer: posting them costs no allocation either.
  engine.AddFrameStep(FramePhase::Update, [&scheduler, &runs] {
    scheduler.Post([&runs] { ++runs; });
    scheduler.Post([&runs] { ++runs; });
  });
  for (int frame = 0; frame < 10; ++frame) engine.Step(1.0f / 60.0f);

  const std::uint64_t before = testing_support::AllocationCount();
  for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  EXPECT_EQ(runs, 80);
}

class Pooled : public Component {};

class PooledPool : public ObjectPool<Pooled> {
 protected:
  Pooled* CreateInstance() override { return &GameObject::Create("Pooled")->AddComponent<Pooled>(); }
};

TEST(SteadyStateAllocationTest, RentingAndReturningAllocatesNothingOnceWarm) {
  Engine engine;
  PooledPool pool;
  std::vector<Pooled*> out;
  out.reserve(8);
  // Staggered like shots: two go out, the oldest comes back, now and then all come back.
  auto play = [&pool, &out](int rounds) {
    for (int round = 0; round < rounds; ++round) {
      out.push_back(pool.Rent());
      out.push_back(pool.Rent());
      pool.Return(out.front());
      out.erase(out.begin());
      if (out.size() > 5) {
        for (Pooled* p : out) pool.Return(p);
        out.clear();
      }
    }
  };
  play(100);  // warm: the pool reaches its peak, its storage its working size

  const std::uint64_t before = testing_support::AllocationCount();
  play(2000);  // many more cycles than fit in any one block of storage
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  for (Pooled* p : out) pool.Return(p);
  EXPECT_EQ(pool.Count(), 7u);  // the most that were out at once
}

TEST(SteadyStateAllocationTest, PoolHandsOutTheOldestIdleFirstAcrossManyCycles) {
  Engine engine;
  PooledPool pool;
  Pooled* a = pool.Rent();
  Pooled* b = pool.Rent();
  Pooled* c = pool.Rent();
  pool.Return(a);
  pool.Return(b);
  pool.Return(c);
  // Every rent takes the front, every return goes to the back: the order turns round.
  for (int cycle = 0; cycle < 300; ++cycle) {
    Pooled* first = pool.Rent();
    ASSERT_EQ(first, cycle % 3 == 0 ? a : cycle % 3 == 1 ? b : c) << "cycle " << cycle;
    pool.Return(first);
  }
  EXPECT_EQ(pool.Count(), 3u);
}

}  // namespace
