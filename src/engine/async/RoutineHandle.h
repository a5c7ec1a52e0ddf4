#pragma once
// Names one started routine (StartRoutine's result), to stop it or wait for it. A plain value;
// ids are unique for the process, so a handle from a dead engine simply names nothing.
#include <cstdint>

namespace engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : _id(id) {}

  std::uint64_t Id() const { return _id; }
  bool IsValid() const { return _id != 0; }
  // True while the routine is still registered with the current engine's scheduler.
  bool IsRunning() const;

  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t _id = 0;
};

}  // namespace engine
