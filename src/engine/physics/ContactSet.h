#pragma once
// The set of touching collider pairs, kept as two sorted vectors (last step, this step)
// of 64-bit keys made of the two collider ids, higher id in the high half. Beginning
// contacts are the pairs of this step missing from the last one, so no hash set is needed,
// and they come out sorted by (higher id, lower id): a deterministic order. Higher id first
// because the finder walks moving colliders in creation order and most of them were
// created after what they touch, so a step's pairs arrive nearly sorted.
// Guarantee: once the vectors have grown to the scene's size, a step allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class ContactSet {
 public:
  using Key = std::uint64_t;

  static Key MakeKey(std::uint32_t a, std::uint32_t b) { return a > b ? (Key{a} << 32) | b : (Key{b} << 32) | a; }
  static std::uint32_t HighId(Key key) { return static_cast<std::uint32_t>(key >> 32); }
  static std::uint32_t LowId(Key key) { return static_cast<std::uint32_t>(key); }

  void Reserve(std::size_t pairs);

  // Starts collecting this step's pairs.
  void BeginStep() { _current.clear(); }
  void Add(std::uint32_t a, std::uint32_t b) { _current.push_back(MakeKey(a, b)); }
  std::size_t PendingCount() const { return _current.size(); }
  // Sorts the pairs added since PendingCount() was `from`; for short runs.
  void SortPendingFrom(std::size_t from) {
    if (_current.size() - from > 1) SortRun(from);
  }
  // Adds a sorted run of keys, keeping this step's pairs sorted if they were.
  void MergeSorted(std::span<const Key> sortedKeys);
  // Counts a pair added this step as beginning even if it touched last step: one of its
  // colliders left the simulation in between and came back.
  void MarkRestarted(std::uint32_t a, std::uint32_t b) { _restarted.push_back(MakeKey(a, b)); }

  // Replaces `began` with the pairs that begin this step, ascending, and makes this step's
  // set the one the next step compares against. `sortedKeys` (ascending, as MergeSorted
  // takes them) are added first.
  void EndStep(std::vector<Key>& began) { EndStep(_current, {}, began); }
  void EndStep(std::span<const Key> sortedKeys, std::vector<Key>& began) { EndStep(_current, sortedKeys, began); }
  // The same with this step's pairs found by the caller instead of added (any order; the
  // span's keys are sorted in place when they are not): the set is `found` and
  // `sortedKeys`, and what was added since BeginStep is left out.
  void EndStep(std::span<Key> found, std::span<const Key> sortedKeys, std::vector<Key>& began);

  // The pairs touching as of the last EndStep, ascending.
  const std::vector<Key>& Touching() const { return _previous; }
  bool IsTouching(std::uint32_t a, std::uint32_t b) const;

  void Clear();

 private:
  std::vector<Key> _current;
  std::vector<Key> _previous;
  std::vector<Key> _restarted;
  std::vector<Key> _scratch;

  void SortRun(std::size_t from);
};

}  // namespace engine
