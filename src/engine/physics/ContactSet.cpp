#include "engine/physics/ContactSet.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace engine {

void ContactSet::Reserve(std::size_t pairs) {
  _current.reserve(pairs);
  _previous.reserve(pairs);
  _scratch.reserve(pairs);
}

void ContactSet::SortRun(std::size_t from) {
  // Insertion sort: the runs are a handful of keys.
  for (std::size_t i = from + 1; i < _current.size(); ++i) {
    const Key k = _current[i];
    std::size_t j = i;
    for (; j > from && _current[j - 1] > k; --j) _current[j] = _current[j - 1];
    _current[j] = k;
  }
}

void ContactSet::MergeSorted(std::span<const Key> sortedKeys) {
  if (sortedKeys.empty()) return;
  _scratch.clear();
  std::merge(_current.begin(), _current.end(), sortedKeys.begin(), sortedKeys.end(), std::back_inserter(_scratch));
  _current.swap(_scratch);
}

namespace {

// Whether every key is greater than the one before (sorted, no duplicates).
bool StrictlyAscending(std::span<const ContactSet::Key> keys) {
  return std::adjacent_find(keys.begin(), keys.end(), std::greater_equal<>()) == keys.end();
}

}  // namespace

void ContactSet::EndStep(std::span<Key> found, std::span<const Key> sortedKeys, std::vector<Key>& began) {
  // Usually sorted without duplicates already (see the key order above); mended when not.
  if (!StrictlyAscending(found)) {
    std::sort(found.begin(), found.end());
    found = found.first(static_cast<std::size_t>(std::unique(found.begin(), found.end()) - found.begin()));
  }
  // The added run is short (a step's body pairs): each of its keys is placed by a binary
  // search and the keys in between are copied as blocks; a key there already is dropped.
  std::vector<Key>& next = _scratch;
  next.resize(found.size() + sortedKeys.size());
  const Key* a = found.data();
  const Key* const aEnd = a + found.size();
  Key* const setBegin = next.data();
  Key* set = setBegin;
  for (const Key k : sortedKeys) {
    const Key* const split = std::upper_bound(a, aEnd, k);
    set = std::copy(a, split, set);
    a = split;
    if (set != setBegin && set[-1] == k) continue;
    *set++ = k;
  }
  set = std::copy(a, aEnd, set);
  next.resize(static_cast<std::size_t>(set - setBegin));

  // The pairs missing from the last step's set, in one walk over both without a branch on
  // the comparison: most pairs touched last step too, but not all.
  began.resize(next.size());
  const Key* k = next.data();
  const Key* const kEnd = k + next.size();
  const Key* last = _previous.data();
  const Key* const lastEnd = last + _previous.size();
  Key* const beganBegin = began.data();
  Key* out = beganBegin;
  while (k != kEnd && last != lastEnd) {
    const Key x = *k;
    const Key y = *last;
    *out = x;
    out += x < y ? 1 : 0;
    k += x <= y ? 1 : 0;
    last += y <= x ? 1 : 0;
  }
  out = std::copy(k, kEnd, out);
  began.resize(static_cast<std::size_t>(out - beganBegin));
  if (!_restarted.empty()) {
    // Rare (a collider came back within one step), so a merge and re-sort is cheap enough.
    began.insert(began.end(), _restarted.begin(), _restarted.end());
    std::sort(began.begin(), began.end());
    began.erase(std::unique(began.begin(), began.end()), began.end());
    _restarted.clear();
  }
  _previous.swap(next);
}

bool ContactSet::IsTouching(std::uint32_t a, std::uint32_t b) const {
  return std::binary_search(_previous.begin(), _previous.end(), MakeKey(a, b));
}

void ContactSet::Clear() {
  _current.clear();
  _previous.clear();
  _restarted.clear();
  _scratch.clear();
}

}  // namespace engine
