#pragma once
// Applies a batch of arrivals and departures to a list kept in ascending key order, in place
// and in one pass, with the same result as taking each changed element out and putting the
// arriving ones back in order. The kept elements between two changes move as one block, by the
// arrivals minus the departures below them; with as many balls rented as returned most blocks
// move a step or two, or not at all.
// Guarantee: once its vectors have grown to the batch's size, a merge allocates nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The first index in [from, to) whose key is not below `key` (`to` when none), without
// branches on the comparison: the changed keys land anywhere in the list, and
// a branching search mispredicts about half of its steps.
template <class KeyAt>
std::size_t FirstNotBelow(std::size_t from, std::size_t to, std::uint32_t key, KeyAt keyAt) {
  if (from == to) return to;
  // The answer lies in [from, from + n]; each step halves n, and the step is taken by a
  // multiplication rather than a select, which the compiler would turn back into a branch.
  std::size_t n = to - from;
  while (n > 1) {
    const std::size_t half = n / 2;
    from += half * static_cast<std::size_t>(keyAt(from + half) < key);
    n -= half;
  }
  return from + static_cast<std::size_t>(keyAt(from) < key);
}

// Copies n elements of a list from index `from` to index `to`; the two ranges may overlap.
template <class T>
void MoveBlock(T* data, std::size_t from, std::size_t to, std::size_t n) {
  if (to < from) {
    std::copy(data + from, data + from + n, data + to);
  } else {
    std::copy_backward(data + from, data + from + n, data + to + n);
  }
}

class SortedListMerge {
 public:
  // A changed key: its index in the list, or where it would go; whether it is there now, and
  // whether it is to be there after the change.
  struct Change {
    std::size_t at;
    bool listed;
    bool arriving;
  };

  void Reserve(std::size_t changes);
  // Starts a batch. Changes are added in ascending key order, each key once.
  void Begin() { _changes.clear(); }
  void Add(Change change) { _changes.push_back(change); }
  // Plans the batch for a list of `count` elements; returns the list's new size.
  std::size_t Plan(std::size_t count);
  // Moves the planned blocks of the list (or of several lists kept in step): move(from, to, n),
  // the ranges may overlap. The list must hold the larger of its old and new sizes.
  template <class Move>
  void ApplyShifts(Move move) const {
    // A block that moves down lands where only blocks before it were, and those moved first; a
    // block that moves up lands where only blocks after it were, so those go first.
    for (const Shift& shift : _shifts) {
      if (shift.by < 0) move(shift.from, shift.from - static_cast<std::size_t>(-shift.by), shift.count);
    }
    for (auto it = _shifts.rbegin(); it != _shifts.rend(); ++it) {
      if (it->by > 0) move(it->from, it->from + static_cast<std::size_t>(it->by), it->count);
    }
  }
  // Where each arriving change lands, in the order they were added.
  std::span<const std::size_t> ArrivalSlots() const { return _arrivalSlots; }

 private:
  // A run of kept elements and how far the batch moves it.
  struct Shift {
    std::size_t from;
    std::size_t count;
    std::ptrdiff_t by;
  };

  std::vector<Change> _changes;
  std::vector<Shift> _shifts;
  std::vector<std::size_t> _arrivalSlots;
};

}  // namespace engine
