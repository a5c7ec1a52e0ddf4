#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

// Process-wide so handles stay safe across engines (a test fixture per test). Freed slots are
// reused last-in first-out; a freed slot's generation moves on so old handles miss.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}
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
  auto& slots = Slots();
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
  auto& slots = Slots();
  slots[_slot] = {nullptr, 0};
  FreeSlots().push_back(_slot);
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
  const auto& slots = Slots();
  if (index >= slots.size()) return nullptr;
  const Slot& slot = slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace engine
