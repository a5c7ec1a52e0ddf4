#pragma once
// Book-keeping of one started routine inside RoutineScheduler (internal to engine/async): the
// owning component, the frame it resumes and what it is waiting for.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Component;
}

namespace engine::detail {

enum class RoutineWait { None, NextFrame, Until, Seconds, Routine };

struct RoutineEntry {
  std::uint64_t id = 0;
  WeakRef<Component> owner;
  Routine root;                  //!< owns the outermost frame (nested ones own their children)
  std::coroutine_handle<> leaf;  //!< innermost suspended frame: what resumes
  RoutineWait wait = RoutineWait::None;
  std::int64_t suspendFrame = 0;  //!< frame in which the wait began; checks start the frame after
  std::function<bool()> predicate;
  double secondsLeft = 0.0;  //!< scaled seconds, summed in double so 60 x 1/60 s is 1 s
  RoutineHandle awaited;
  std::uint64_t destroyCallback = 0;
  bool running = false;
  bool stopRequested = false;  //!< stopped while running: finish when it next suspends
  bool finished = false;
};

}  // namespace engine::detail
