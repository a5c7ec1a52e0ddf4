#include "engine/physics/ContactSet.h"

#include <algorithm>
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

void ContactSet::MergeSorted(const std::vector<Key>& sortedKeys) {
  if (sortedKeys.empty()) return;
  _scratch.clear();
  std::merge(_current.begin(), _current.end(), sortedKeys.begin(), sortedKeys.end(), std::back_inserter(_scratch));
  _current.swap(_scratch);
}

void ContactSet::EndStep(std::vector<Key>& began) {
  // Usually sorted already (see the key order above); sort only when it is not.
  if (!std::is_sorted(_current.begin(), _current.end())) std::sort(_current.begin(), _current.end());
  _current.erase(std::unique(_current.begin(), _current.end()), _current.end());

  began.clear();
  std::set_difference(_current.begin(), _current.end(), _previous.begin(), _previous.end(), std::back_inserter(began));
  if (!_restarted.empty()) {
    // Rare (a collider came back within one step), so a merge and re-sort is cheap enough.
    began.insert(began.end(), _restarted.begin(), _restarted.end());
    std::sort(began.begin(), began.end());
    began.erase(std::unique(began.begin(), began.end()), began.end());
    _restarted.clear();
  }
  _previous.swap(_current);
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
