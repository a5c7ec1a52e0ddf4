#pragma once
// Runs the routines of one engine (see Routine.h for how they behave). Resumes the routines
// that were started before the phase began, in start order, once each, in FramePhase::Routines;
// routines started during the phase run up to their first wait at once and are resumed from
// the next frame. Stopping a routine destroys its frame at once, unless that routine is the one
// running right now: then it is destroyed when it next suspends.
// Get it with Engine::Subsystem<RoutineScheduler>(), or use the free functions below.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"

namespace engine {

class Component;
class Engine;

namespace detail {
struct RoutineEntry;
}

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. Refused (logged as an error, routine discarded,
  // invalid handle returned) when the owner's object is not active in the hierarchy.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle routine);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle routine) const;
  // Routines still running.
  std::size_t Count() const;

  // job returns true to run again next frame. An exception is logged and ends the job.
  std::uint64_t AddFrameJob(std::function<bool()> job);
  void RemoveFrameJob(std::uint64_t id);
  std::size_t FrameJobCount() const { return _jobs.size(); }

 private:
  void Step();
  // ownerIsGoing: called from the owner's destroy callbacks, which are being dropped anyway.
  void Stop(std::uint64_t id, bool ownerIsGoing);
  void Resume(detail::RoutineEntry& entry);
  bool IsReady(detail::RoutineEntry& entry);
  // Ends the routine: logs its exception, destroys its frame, detaches from its owner.
  void Finish(detail::RoutineEntry& entry, bool ownerIsGoing = false);
  detail::RoutineEntry* Find(std::uint64_t id) const;
  void Compact();
  void RunJobs();

  struct FrameJob {
    std::uint64_t id;
    std::function<bool()> run;
    std::int64_t addedFrame;
    bool removed = false;
  };

  Engine& _engine;
  std::uint32_t _stepId = 0;
  std::vector<std::unique_ptr<detail::RoutineEntry>> _entries;
  std::vector<FrameJob> _jobs;
  std::uint64_t _nextJobId = 1;
  bool _stepping = false;
  bool _tearingDown = false;
};

// The current engine's scheduler.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle routine);
void StopAllRoutines(const Component& owner);

}  // namespace engine
