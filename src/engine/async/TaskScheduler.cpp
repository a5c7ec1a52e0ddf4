// Timers are a flat list run in due order in the Timers phase; what is registered during that
// phase waits for the next frame, so a continuation that posts again cannot spin the frame.
#include "engine/async/TaskScheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/async/Delay.h"
#include "engine/async/SteadyWallClock.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

TaskScheduler::TaskScheduler(Engine& engine) : _engine(engine), _clock(std::make_shared<SteadyWallClock>()) {
  _timersStep = _engine.AddFrameStep(
      FramePhase::Timers, [this] { RunDue(); }, "timers");
  _clockStep = _engine.AddFrameStep(
      FramePhase::Input,
      [this] {
        if (_frameClock) _frameClock->AdvanceSeconds(_engine.UnscaledDeltaTime());
      },
      "frame clock");
}

TaskScheduler::~TaskScheduler() {
  _tearingDown = true;
  _engine.RemoveFrameStep(_timersStep);
  _engine.RemoveFrameStep(_clockStep);
  // Frames first: their Delay awaiters take their timers out as they go.
  while (_frames != nullptr) {
    detail::TaskFrameLink* frame = _frames;
    Untrack(*frame);
    frame->DestroyFrame();
  }
  // Awaiters of other coroutine kinds outlive us: cut them loose.
  for (Timer& timer : _timers) {
    if (timer.awaiter != nullptr) timer.awaiter->_scheduler = nullptr;
  }
  _timers.clear();
}

void TaskScheduler::SetClock(std::shared_ptr<WallClock> clock) {
  _frameClock.reset();
  _clock = clock ? std::move(clock) : std::make_shared<SteadyWallClock>();
}

ManualWallClock& TaskScheduler::UseManualClock() {
  auto clock = std::make_shared<ManualWallClock>();
  ManualWallClock& result = *clock;
  SetClock(std::move(clock));
  return result;
}

ManualWallClock& TaskScheduler::UseFrameClock() {
  auto clock = std::make_shared<ManualWallClock>();
  SetClock(clock);
  _frameClock = clock;
  return *clock;
}

void TaskScheduler::Post(std::function<void()> action) {
  if (!action || _tearingDown) return;
  AddTimer(nullptr, std::move(action), _clock->Now());
}

std::size_t TaskScheduler::LiveTaskCount() const {
  std::size_t count = 0;
  for (const detail::TaskFrameLink* frame = _frames; frame != nullptr; frame = frame->next) ++count;
  return count;
}

void TaskScheduler::Track(detail::TaskFrameLink& frame) {
  frame.scheduler = this;
  frame.previous = nullptr;
  frame.next = _frames;
  if (_frames != nullptr) _frames->previous = &frame;
  _frames = &frame;
}

void TaskScheduler::Untrack(detail::TaskFrameLink& frame) {
  if (frame.scheduler != this) return;
  if (frame.previous != nullptr) frame.previous->next = frame.next;
  if (frame.next != nullptr) frame.next->previous = frame.previous;
  if (_frames == &frame) _frames = frame.next;
  frame.previous = frame.next = nullptr;
  frame.scheduler = nullptr;
}

std::uint64_t TaskScheduler::AddTimer(DelayAwaiter* awaiter, std::function<void()> action,
                                      std::chrono::nanoseconds due) {
  const std::uint64_t id = _nextTimerId++;
  _timers.push_back({id, due, awaiter, std::move(action)});
  return id;
}

void TaskScheduler::RemoveTimer(std::uint64_t id) {
  std::erase_if(_timers, [id](const Timer& timer) { return timer.id == id; });
}

void TaskScheduler::MakeDueNow(std::uint64_t id) {
  const auto now = _clock->Now();
  for (Timer& timer : _timers) {
    if (timer.id == id) timer.due = std::min(timer.due, now);
  }
}

void TaskScheduler::RunDue() {
  const auto now = _clock->Now();
  const std::uint64_t firstLater = _nextTimerId;  // registered during this phase: next phase
  _due.clear();
  for (const Timer& timer : _timers) {
    if (timer.id < firstLater && timer.due <= now) _due.emplace_back(timer.due, timer.id);
  }
  if (_due.empty()) return;
  std::sort(_due.begin(), _due.end());
  // Continuations cannot re-enter this phase, so the list stays put while they run.
  for (const auto& [when, id] : _due) {
    // An earlier continuation may have removed or re-armed this one.
    auto it = std::find_if(_timers.begin(), _timers.end(), [id = id](const Timer& timer) { return timer.id == id; });
    if (it == _timers.end() || it->due > now) continue;
    DelayAwaiter* awaiter = it->awaiter;
    std::function<void()> action = std::move(it->action);
    _timers.erase(it);
    if (awaiter != nullptr) {
      awaiter->Fire();
      continue;
    }
    CallCatching([](std::string_view what) { Log::Error("Exception in posted callback: " + std::string(what)); },
                 action);
  }
}

}  // namespace engine
