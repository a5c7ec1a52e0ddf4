#pragma once
// The main-thread side of async work for one engine: the wall clock, the timers behind
// Delay, callbacks posted back to the main thread, and the frames of live Tasks.
// In FramePhase::Timers it runs, once each, the timers and posts registered before the phase
// began that are due (deadline reached on the wall clock, or cancelled), in order of deadline,
// then registration. Continuations therefore always run on the main thread, in that phase.
// The clock: a SteadyWallClock unless changed; UseFrameClock() installs a virtual clock that
// advances by each frame's unscaled delta at the start of the frame (headless runs, tests).
// On destruction, task frames still suspended are destroyed (their locals too), pending
// timers and posts are dropped.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/ManualWallClock.h"
#include "engine/async/WallClock.h"

namespace engine {

class Engine;
class DelayAwaiter;

namespace detail {
struct TaskFrameLink;
}

class TaskScheduler {
 public:
  explicit TaskScheduler(Engine& engine);
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  WallClock& Clock() const { return *_clock; }
  // nullptr restores the steady clock. Deadlines already set keep their clock-time value.
  void SetClock(std::shared_ptr<WallClock> clock);
  // A virtual clock moved only by the returned object.
  ManualWallClock& UseManualClock();
  // A virtual clock moved by each frame's unscaled delta (and by the returned object).
  ManualWallClock& UseFrameClock();

  // Runs action on the main thread in the next Timers phase. Exceptions are logged.
  void Post(std::function<void()> action);

  std::size_t PendingTimerCount() const { return _timers.size(); }
  std::size_t LiveTaskCount() const;

  // Used by Task frames.
  void Track(detail::TaskFrameLink& frame);
  void Untrack(detail::TaskFrameLink& frame);

 private:
  friend class DelayAwaiter;

  struct Timer {
    std::uint64_t id;
    std::chrono::nanoseconds due;
    DelayAwaiter* awaiter;  //!< or nullptr for a posted action
    std::function<void()> action;
  };

  std::uint64_t AddTimer(DelayAwaiter* awaiter, std::function<void()> action, std::chrono::nanoseconds due);
  void RemoveTimer(std::uint64_t id);
  void MakeDueNow(std::uint64_t id);
  void RunDue();

  Engine& _engine;
  std::uint32_t _timersStep = 0;
  std::uint32_t _clockStep = 0;
  std::shared_ptr<WallClock> _clock;
  std::shared_ptr<ManualWallClock> _frameClock;  //!< advanced at the start of each frame
  std::vector<Timer> _timers;
  std::vector<std::pair<std::chrono::nanoseconds, std::uint64_t>> _due;  //!< RunDue scratch, reused
  std::uint64_t _nextTimerId = 1;
  detail::TaskFrameLink* _frames = nullptr;  //!< live task frames, newest first
  bool _tearingDown = false;
};

}  // namespace engine
