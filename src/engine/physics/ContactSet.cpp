#include "engine/physics/ContactSet.h"

#include <algorithm>
#include <iterator>

namespace engine {

void ContactSet::Reserve(std::size_t pairs) {
  _current.reserve(pairs);
  _previous.reserve(pairs);
}

void ContactSet::EndStep(std::vector<Key>& began) {
  std::sort(_current.begin(), _current.end());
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
}

}  // namespace engine
