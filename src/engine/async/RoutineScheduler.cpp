// Routine entries live in a list compacted only between walks, so a routine may start or stop
// others (or itself) while it runs; a stop aimed at the running one is deferred until it
// next suspends.
#include "engine/async/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/async/ExceptionText.h"
#include "engine/async/RoutineEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Starts at 1 because id 0 is the handle that names nothing.
std::uint64_t nextRoutineId = 1;

}  // namespace

bool RoutineHandle::IsRunning() const {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return false;
  const RoutineScheduler* scheduler = engine->FindSubsystem<RoutineScheduler>();
  return scheduler != nullptr && scheduler->IsRunning(*this);
}

RoutineScheduler::RoutineScheduler(Engine& engine) : _engine(engine) {
  _stepId = _engine.AddFrameStep(
      FramePhase::Routines, [this] { Step(); }, "routines");
}

RoutineScheduler::~RoutineScheduler() {
  // Set before any frame is destroyed: a local's destructor may call Start, which would otherwise
  // grow _entries under the loop below.
  _tearingDown = true;
  _engine.RemoveFrameStep(_stepId);
  for (auto& entry : _entries) Finish(*entry);
  _entries.clear();
  _jobs.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.IsValid() || routine.IsDone() || _tearingDown) return {};
  const GameObject* object = owner.GetGameObject();
  if (object == nullptr || !object->ActiveInHierarchy()) {
    Log::Error("Routine couldn't be started because the game object '" + owner.Name() + "' is inactive");
    return {};
  }
  // Step walks the list by index, so entries must not shift while it does.
  if (!_stepping) Compact();
  auto owned = std::make_unique<detail::RoutineEntry>();
  detail::RoutineEntry& entry = *owned;
  entry.id = nextRoutineId++;
  entry.owner = WeakRef<Component>(&owner);
  entry.root = std::move(routine);
  entry.root._handle.promise().entry = &entry;
  entry.leaf = entry.root._handle;
  // Copied out because the entry may be freed before the return: if the routine ends in Resume, a
  // local's destructor may start another routine, and that compacts the list.
  const std::uint64_t id = entry.id;
  // The callback holds the id, not the entry, so a call after the entry is gone finds nothing. It
  // is registered before the first run, which may already destroy the owner.
  entry.destroyCallback = owner.AddDestroyCallback([this, id] { Stop(id, true); });
  // Listed before it runs, so that the routine can be found and stopped during its first stretch.
  _entries.push_back(std::move(owned));
  Resume(entry);
  return RoutineHandle(id);
}

void RoutineScheduler::Stop(RoutineHandle routine) { Stop(routine.Id(), false); }

void RoutineScheduler::Stop(std::uint64_t id, bool ownerIsGoing) {
  detail::RoutineEntry* entry = Find(id);
  if (entry == nullptr || entry->finished) return;
  if (entry->running) {
    // A frame can't be destroyed while its code is executing; Resume sees the flag once control
    // comes back.
    entry->stopRequested = true;
    return;
  }
  Finish(*entry, ownerIsGoing);
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    detail::RoutineEntry& entry = *_entries[i];
    if (!entry.finished && entry.owner.Get() == &owner) Stop(entry.id, false);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
  const detail::RoutineEntry* entry = Find(routine.Id());
  return entry != nullptr && !entry->finished;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::Step() {
  _stepping = true;
  // Fixed up front: routines started during the walk land behind this count and have already run
  // to their first wait.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineEntry& entry = *_entries[i];
    // An entry stopped earlier in this walk is still listed, since compaction waits for the end.
    if (entry.finished || entry.running) continue;
    const Component* owner = entry.owner.Get();
    if (owner == nullptr || owner->GetGameObject() == nullptr || !owner->GetGameObject()->ActiveInHierarchy()) {
      Finish(entry);
      continue;
    }
    bool ready = false;
    // The check may call the routine's own predicate; if that fails, the routine ends instead of
    // being asked again each frame.
    if (!CallGuarded(*owner, "routine", [&] { ready = IsReady(entry); })) {
      Finish(entry);
      continue;
    }
    if (ready) Resume(entry);
  }
  _stepping = false;
  Compact();
  RunJobs();
}

std::uint64_t RoutineScheduler::AddFrameJob(std::function<bool()> job) {
  if (!job || _tearingDown) return 0;
  const std::uint64_t id = _nextJobId++;
  // The frame is stored so that a job added in frame 10 first runs in frame 11, even if it was
  // added before the phase.
  _jobs.push_back({id, std::move(job), _engine.FrameCount()});
  return id;
}

void RoutineScheduler::RemoveFrameJob(std::uint64_t id) {
  for (FrameJob& job : _jobs) {
    if (job.id == id) job.removed = true;
  }
}

void RoutineScheduler::RunJobs() {
  const std::int64_t frame = _engine.FrameCount();
  // Index loop: a job may add jobs (they wait for the next frame) or remove any.
  for (std::size_t i = 0; i < _jobs.size(); ++i) {
    if (_jobs[i].removed || _jobs[i].addedFrame >= frame) continue;
    // Moved out, not copied (a copy of a large closure allocates every frame): adding jobs
    // while it runs may move the list under it. It goes back if it wants another frame.
    std::function<bool()> run = std::move(_jobs[i].run);
    bool again = false;
    CallCatching([](std::string_view what) { Log::Error("Exception in frame job: " + std::string(what)); },
                 [&] { again = run(); });
    // The job may have removed itself while running. After an exception again is still false, so
    // the job ends too.
    if (again && !_jobs[i].removed) {
      _jobs[i].run = std::move(run);
    } else {
      _jobs[i].removed = true;
    }
  }
  // Erased only after the walk, which keeps the indexes above valid.
  std::erase_if(_jobs, [](const FrameJob& job) { return job.removed; });
}

bool RoutineScheduler::IsReady(detail::RoutineEntry& entry) {
  const bool laterFrame = _engine.FrameCount() > entry.suspendFrame;
  switch (entry.wait) {
    case detail::RoutineWait::None:
      return false;
    case detail::RoutineWait::NextFrame:
      return laterFrame;
    case detail::RoutineWait::Until:
      return laterFrame && entry.predicate();
    case detail::RoutineWait::Seconds:
      if (!laterFrame) return false;
      // Only later frames count. A wait of 0.05 s at 0.02 s a frame goes 0.03, 0.01, -0.01 and
      // ends on the third; a delta of 0 leaves it unchanged.
      entry.secondsLeft -= static_cast<double>(_engine.DeltaTime());
      return entry.secondsLeft <= 0.0;
    case detail::RoutineWait::Routine:
      // There is no later-frame test: a waiter listed after the awaited routine resumes in the
      // same phase in which that one ends, one listed before it a frame later.
      return !IsRunning(entry.awaited);
  }
  return false;
}

void RoutineScheduler::Resume(detail::RoutineEntry& entry) {
  // While this is set, Stop defers, Step skips the entry and Compact keeps it.
  entry.running = true;
  // The old wait is cleared before resuming because the routine records its next one, and its new
  // leaf, during the call.
  entry.wait = detail::RoutineWait::None;
  entry.predicate = nullptr;
  const std::coroutine_handle<> leaf = entry.leaf;
  leaf.resume();  // exceptions are caught by the promises
  entry.running = false;
  if (entry.stopRequested || entry.root.IsDone()) Finish(entry);
}

void RoutineScheduler::Finish(detail::RoutineEntry& entry, bool ownerIsGoing) {
  if (entry.finished) return;
  // Set first, so that a Stop arriving from the code below returns early instead of finishing the
  // entry twice.
  entry.finished = true;
  Component* owner = entry.owner.Get();
  // A routine stopped halfway isn't done, so only one that ran to its end can have an exception to
  // log.
  if (entry.root.IsDone() && entry.root._handle.promise().exception) {
    const std::string what = detail::ExceptionText(entry.root._handle.promise().exception);
    if (owner != nullptr) {
      LogComponentException(*owner, "routine", what);
    } else {
      Log::Error("Exception in routine: " + what);
    }
  }
  // The callback would otherwise stay on an owner that outlives the routine.
  if (owner != nullptr && !ownerIsGoing) owner->RemoveDestroyCallback(entry.destroyCallback);
  entry.leaf = nullptr;
  entry.predicate = nullptr;
  // Destroy the frame last: its locals' destructors may start or stop other routines.
  Routine frame = std::move(entry.root);
}

// May return an entry that has finished but isn't compacted yet, so callers check finished as
// well.
detail::RoutineEntry* RoutineScheduler::Find(std::uint64_t id) const {
  if (id == 0) return nullptr;
  for (const auto& entry : _entries) {
    if (entry->id == id) return entry.get();
  }
  return nullptr;
}

void RoutineScheduler::Compact() {
  // A running entry must stay, because Resume still uses it after the coroutine returns.
  std::erase_if(_entries,
                [](const std::unique_ptr<detail::RoutineEntry>& entry) { return entry->finished && !entry->running; });
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
  return Engine::Current().Subsystem<RoutineScheduler>().Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle routine) {
  // Unlike starting, stopping does nothing when there is no engine, as no routine can be
  // registered then.
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  if (RoutineScheduler* scheduler = engine->FindSubsystem<RoutineScheduler>()) scheduler->Stop(routine);
}

void StopAllRoutines(const Component& owner) {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  if (RoutineScheduler* scheduler = engine->FindSubsystem<RoutineScheduler>()) scheduler->StopAll(owner);
}

}  // namespace engine
