#include "engine/physics/SortedListMerge.h"

namespace engine {

void SortedListMerge::Reserve(std::size_t changes) {
  _changes.reserve(changes);
  _shifts.reserve(changes);
  _arrivalSlots.reserve(changes);
}

std::size_t SortedListMerge::Plan(std::size_t count) {
  // Walks the changes in key order; `by` is how far the elements from `read` on move.
  _shifts.clear();
  _arrivalSlots.clear();
  std::size_t read = 0;
  std::ptrdiff_t by = 0;
  for (const Change& change : _changes) {
    if (!change.listed && !change.arriving) continue;
    if (change.at > read && by != 0) _shifts.push_back({read, change.at - read, by});
    if (change.arriving) _arrivalSlots.push_back(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(change.at) + by));
    read = change.at + static_cast<std::size_t>(change.listed);  // the next block starts here
    by += static_cast<std::ptrdiff_t>(change.arriving) - static_cast<std::ptrdiff_t>(change.listed);
  }
  if (count > read && by != 0) _shifts.push_back({read, count - read, by});
  return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(count) + by);
}

}  // namespace engine
