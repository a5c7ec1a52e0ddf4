#pragma once
// Base of everything a WeakRef can point at (GameObject and every Component). Each live
// object owns one slot of a process-wide table; the slot's generation changes when the
// object dies, so a stale handle resolves to nullptr instead of to whatever reused the slot.
// Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t SlotIndex() const { return _slot; }
  std::uint32_t Generation() const { return _generation; }

  // The live object in that slot when its generation still matches, else nullptr. Inline:
  // every weak handle resolves through here, many times a frame.
  static Object* Resolve(std::uint32_t index, std::uint32_t generation) {
    if (index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[index];
    return slot.generation == generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  // Process-wide so handles stay safe across engines (a test fixture per test). Constant
  // initialised, so it exists before any object and outlives them all.
  static constinit inline std::vector<Slot> _slots;

  std::uint32_t _slot;
  std::uint32_t _generation;
};

}  // namespace engine
