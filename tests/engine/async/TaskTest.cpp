/*
 * Drives coroutine tasks by hand and checks when, where and with what outcome they resume. A task
 * runs at once up to its first real wait; after that it moves in the Timers phase of an
 * engine.Step, once the scheduler's clock has passed the deadline or the wait was canceled. The
 * tests therefore advance the clock first and step second, then compare what the task body
 * recorded. A manual clock gives exact milliseconds, the frame clock derives time from the steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Delay.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Placed as a local in a coroutine body, it tells when that coroutine's frame is destroyed, even
// if the body never runs to its end. The flag is held by reference, so it must outlive the frame.
struct FrameGuard {
  explicit FrameGuard(bool& flag) : destroyed(flag) {}
  ~FrameGuard() { destroyed = true; }
  bool& destroyed;
};

struct Mark {
  std::int64_t frame;
  FramePhase phase;
  bool operator==(const Mark&) const = default;
};

Mark Now() { return {Engine::Current().FrameCount(), Engine::Current().CurrentPhase()}; }

class TaskTest : public ::testing::Test {
 protected:
  // Task frames point at test-body locals: none may outlive the body.
  void TearDown() override { EXPECT_EQ(scheduler.LiveTaskCount(), 0u); }

  Engine engine;
  TaskScheduler& scheduler = engine.Subsystem<TaskScheduler>();
  LogCapture capture;
};

TEST_F(TaskTest, TaskWithoutWaitsCompletesWhenCalled) {
  int ran = 0;
  // The counter comes in as a parameter, not a capture: a coroutine frame keeps its parameters,
  // while captures stay in the lambda object and are gone if that object dies before the task
  // resumes.
  auto task = [](int& runs) -> Task {
    ++runs;
    co_return;
  };
  Task t = task(ran);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsFaulted());
}

TEST_F(TaskTest, DelayResumesOnTheMainThreadInTheTimersPhaseOnceTheClockHasPassed) {
  ManualWallClock& clock = scheduler.UseManualClock();
  std::vector<Mark> marks;
  auto task = [](std::vector<Mark>& stamps) -> Task {
    co_await Delay(1750);
    stamps.push_back(Now());
  };
  Task t = task(marks);
  // Frame 1 passes with the clock still at the start, frame 2 with 1749 ms, one short of the
  // deadline. The last millisecond then lets frame 3 resume the task, hence the expected stamp.
  engine.Step(kFrame);
  clock.AdvanceMilliseconds(1749);
  engine.Step(kFrame);
  EXPECT_TRUE(marks.empty());
  EXPECT_FALSE(t.IsCompleted());
  clock.AdvanceMilliseconds(1);
  EXPECT_TRUE(marks.empty());  // the clock alone does not resume: the next Timers phase does
  engine.Step(kFrame);
  EXPECT_EQ(marks, (std::vector<Mark>{{3, FramePhase::Timers}}));
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, FrameClockCountsUnscaledFrameTime) {
  scheduler.UseFrameClock();
  engine.SetTimeScale(0.0f);  // a wall-clock wait goes on whatever the time scale
  std::int64_t resumedAt = -1;
  auto task = [](std::int64_t& resumeFrame) -> Task {
    co_await Delay(1750);
    resumeFrame = Engine::Current().FrameCount();
  };
  engine.Step(kFrame);
  task(resumedAt);  // started after frame 1
  // 104 frames are 1733.3 ms, still under 1750; the next one makes 105 / 60 s = 1.75 s. The wait
  // began after frame 1, so it ends in frame 1 + 105 = 106.
  for (int i = 0; i < 104; ++i) engine.Step(kFrame);
  EXPECT_EQ(resumedAt, -1);
  engine.Step(kFrame);
  EXPECT_EQ(resumedAt, 106);  // 105 frames of 1/60 s later
}

TEST_F(TaskTest, DelaysResumeInDeadlineOrder) {
  ManualWallClock& clock = scheduler.UseManualClock();
  std::vector<int> order;
  auto task = [](int ms, std::vector<int>& finishOrder) -> Task {
    co_await Delay(ms);
    finishOrder.push_back(ms);
  };
  task(300, order);
  task(100, order);
  task(200, order);
  // One jump passes the three deadlines together, so the finishing order has to come from the
  // deadlines, not from separate frames or from the start order 300, 100, 200.
  clock.AdvanceMilliseconds(1000);
  engine.Step(kFrame);
  EXPECT_EQ(order, (std::vector<int>{100, 200, 300}));
}

TEST_F(TaskTest, ZeroDelayCompletesAtOnce) {
  bool done = false;
  auto task = [](bool& finished) -> Task {
    co_await Delay(0);
    finished = true;
  };
  task(done);
  EXPECT_TRUE(done);
}

TEST_F(TaskTest, CancelledBeforeTheWaitEndsQuietlyAtOnce) {
  CancellationTokenSource source;
  source.Cancel();
  bool after = false;
  auto task = [](CancellationToken token, bool& reachedEnd) -> Task {
    co_await Delay(100, token);
    reachedEnd = true;
  };
  Task t = task(source.Token(), after);
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_FALSE(after);
  t = Task();
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, "canceled"));
}

TEST_F(TaskTest, CancelledDuringTheWaitResumesInTheNextTimersPhaseWithTheError) {
  scheduler.UseManualClock();
  CancellationTokenSource source;
  std::vector<Mark> caughtAt;
  auto task = [](CancellationToken token, std::vector<Mark>& catches) -> Task {
    try {
      co_await Delay(10000, token);
    } catch (const OperationCanceledException&) {
      catches.push_back(Now());
    }
  };
  Task t = task(source.Token(), caughtAt);
  engine.Step(kFrame);
  source.Cancel();
  EXPECT_TRUE(caughtAt.empty());
  engine.Step(kFrame);
  EXPECT_EQ(caughtAt, (std::vector<Mark>{{2, FramePhase::Timers}}));
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsCanceled());  // the task handled it
  // The canceled wait must leave no timer behind, although its 10000 ms never passed.
  EXPECT_EQ(scheduler.PendingTimerCount(), 0u);
}

TEST_F(TaskTest, EscapedExceptionOfAForgottenTaskIsLoggedAsAnError) {
  scheduler.UseManualClock();
  auto task = []() -> Task {
    co_await Delay(10);
    throw std::runtime_error("end flow broke");
  };
  task();
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  static_cast<ManualWallClock&>(scheduler.Clock()).AdvanceMilliseconds(10);
  engine.Step(kFrame);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "end flow broke"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(TaskTest, ForgottenCancellationIsLoggedAtDebugOnly) {
  auto task = []() -> Task {
    throw OperationCanceledException();
    // Never reached, but it makes the lambda a coroutine. Without it the exception would leave the
    // call directly instead of ending up in the task.
    co_return;
  };
  task();
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  EXPECT_EQ(capture.Count(LogLevel::Debug), 1u);
}

TEST_F(TaskTest, AwaitedTaskPassesItsResultAndErrorToTheAwaiter) {
  ManualWallClock& clock = scheduler.UseManualClock();
  std::vector<std::string> log;
  auto inner = [](bool fail) -> Task {
    co_await Delay(5);
    if (fail) throw std::runtime_error("inner failed");
  };
  // Captures inner by reference and reads it again after resuming, so both lambdas must stay alive
  // until the task ends; here they are locals of the test body.
  auto outer = [&inner](std::vector<std::string>& lines) -> Task {
    co_await inner(false);
    lines.push_back("first ok");
    try {
      co_await inner(true);
    } catch (const std::runtime_error& e) {
      lines.push_back(e.what());
    }
  };
  Task t = outer(log);
  // The second inner wait starts only when the first has ended, so at least two rounds of advance
  // and step are needed; one large jump would not do.
  for (int i = 0; i < 3; ++i) {
    clock.AdvanceMilliseconds(5);
    engine.Step(kFrame);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"first ok", "inner failed"}));
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);  // observed by the awaiter: not logged
}

TEST_F(TaskTest, AwaitingACompletedTaskDoesNotSuspend) {
  auto done = []() -> Task { co_return; };
  bool after = false;
  auto outer = [&done](bool& reachedEnd) -> Task {
    Task t = done();
    co_await t;
    reachedEnd = true;
  };
  outer(after);
  EXPECT_TRUE(after);
}

TEST_F(TaskTest, PostRunsInTheNextTimersPhase) {
  std::vector<Mark> marks;
  scheduler.Post([&] { marks.push_back(Now()); });
  EXPECT_TRUE(marks.empty());
  engine.Step(kFrame);
  EXPECT_EQ(marks, (std::vector<Mark>{{1, FramePhase::Timers}}));
}

TEST_F(TaskTest, PostedDuringTheTimersPhaseWaitsForTheNextFrame) {
  std::vector<std::int64_t> frames;
  scheduler.Post([&] {
    frames.push_back(Engine::Current().FrameCount());
    // Posted while the callbacks of frame 1 run, it must wait for frame 2, so reposting can't keep
    // one phase busy forever.
    scheduler.Post([&] { frames.push_back(Engine::Current().FrameCount()); });
  });
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

// Uses no fixture, because the engine has to die inside the test. The flags sit outside the block
// so the guards can still write to them during teardown.
TEST(TaskTeardownTest, EngineTeardownFreesSuspendedTaskChains) {
  bool innerDestroyed = false;
  bool outerDestroyed = false;
  bool resumed = false;
  {
    Engine engine;
    engine.Subsystem<TaskScheduler>().UseManualClock();
    auto inner = [](bool& destroyed) -> Task {
      FrameGuard guard(destroyed);
      co_await Delay(60000);
    };
    auto outer = [&inner](bool& destroyed, bool& innerGone, bool& wasResumed) -> Task {
      FrameGuard guard(destroyed);
      co_await inner(innerGone);
      wasResumed = true;
    };
    outer(outerDestroyed, innerDestroyed, resumed);
    engine.Step(kFrame);
    // The outer task waits on the inner, the inner on a timer that never comes due, so both frames
    // are alive when the block ends.
    EXPECT_EQ(engine.Subsystem<TaskScheduler>().LiveTaskCount(), 2u);
  }
  EXPECT_TRUE(innerDestroyed);
  EXPECT_TRUE(outerDestroyed);
  EXPECT_FALSE(resumed);
}

}  // namespace
