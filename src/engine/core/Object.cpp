#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
// Freed slots are reused last-in first-out; a freed slot's generation moves on so old handles
// miss.
std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}
std::uint32_t& NextGeneration() {
  static std::uint32_t next = 1;
  return next;
}
}  // namespace

Object::Object() {
  auto& slots = _slots;
  auto& free = FreeSlots();
  if (!free.empty()) {
    _slot = free.back();
    free.pop_back();
  } else {
    _slot = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  // A process-wide counter rather than a per-slot one: a generation is never handed out twice.
  std::uint32_t& next = NextGeneration();
  _generation = next++;
  if (next == 0) next = 1;
  slots[_slot] = {this, _generation};
}

Object::~Object() {
  _slots[_slot] = {nullptr, 0};
  FreeSlots().push_back(_slot);
}

}  // namespace engine
