#include "engine/physics/ContactDetector.h"

namespace engine {

void ContactDetector::Reserve(std::size_t proxies, std::size_t pairs) {
  _bounds.reserve(proxies);
  _contacts.Reserve(pairs);
}

void ContactDetector::Step(std::span<const Proxy> proxies, std::vector<ContactSet::Key>& began) {
  _bounds.clear();
  for (const Proxy& p : proxies) _bounds.push_back(p.shape.Bounds());
  _grid.Build(_bounds);

  _contacts.BeginStep();
  _grid.ForEachPair([&](std::uint32_t i, std::uint32_t j) {
    const Proxy& a = proxies[i];
    const Proxy& b = proxies[j];
    if (!a.hasBody && !b.hasBody) return;
    if ((_matrix.CollisionMask(static_cast<int>(a.layer & 31u)) & (1u << (b.layer & 31u))) == 0) return;
    if (!Shape2D::Overlap(a.shape, b.shape)) return;
    if (a.restarted || b.restarted) {
      _contacts.AddRestarted(a.id, b.id);
    } else {
      _contacts.Add(a.id, b.id);
    }
  });
  _contacts.EndStep(began);
}

}  // namespace engine
