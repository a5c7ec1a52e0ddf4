#include "engine/physics/ContactDetector.h"

namespace engine {

namespace {

GridBroadphase::Item ItemOf(const ContactDetector::Proxy& p, const CollisionMatrix& matrix) {
  const int layer = static_cast<int>(p.layer & 31u);
  return {p.shape.Bounds(), 1u << layer, matrix.CollisionMask(layer), p.hasBody};
}

bool SameItem(const GridBroadphase::Item& a, const GridBroadphase::Item& b) {
  return a.bounds.center == b.bounds.center && a.bounds.extents == b.bounds.extents &&
         a.categoryBits == b.categoryBits && a.maskBits == b.maskBits && a.hasBody == b.hasBody;
}

bool BoundsTouch(const Bounds& a, const Bounds& b) {
  const Vector2 amin = a.Min(), amax = a.Max(), bmin = b.Min(), bmax = b.Max();
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y;
}

}  // namespace

void ContactDetector::SetCellSize(float cellSize) {
  _staticGrid.SetCellSize(cellSize);
  _bodyGrid.SetCellSize(cellSize);
  _staticGridValid = false;
}

void ContactDetector::Reserve(std::size_t proxies, std::size_t pairs) {
  _staticItems.reserve(proxies);
  _builtStaticItems.reserve(proxies);
  _staticProxy.reserve(proxies);
  _bodyProxy.reserve(proxies);
  _bodyByLayer.reserve(proxies);
  _contacts.Reserve(pairs);
}

void ContactDetector::Clear() {
  _contacts.Clear();
  _staticGridValid = false;
}

void ContactDetector::TestPair(const Proxy& a, const Proxy& b) {
  if (!Shape2D::Overlap(a.shape, b.shape)) return;
  if (a.restarted || b.restarted) _contacts.MarkRestarted(a.id, b.id);
  _contacts.Add(a.id, b.id);
}

void ContactDetector::TestBodyPair(const Proxy& a, const Proxy& b) {
  if (!Shape2D::Overlap(a.shape, b.shape)) return;
  if (a.restarted || b.restarted) _contacts.MarkRestarted(a.id, b.id);
  _bodyPairs.push_back(ContactSet::MakeKey(a.id, b.id));
}

bool ContactDetector::StaticsChanged() const {
  if (!_staticGridValid || _staticItems.size() != _builtStaticItems.size()) return true;
  for (std::size_t i = 0; i < _staticItems.size(); ++i) {
    if (!SameItem(_staticItems[i], _builtStaticItems[i])) return true;
  }
  return false;
}

void ContactDetector::Step(std::span<const Proxy> proxies, std::vector<ContactSet::Key>& began) {
  _staticItems.clear();
  _staticProxy.clear();
  _bodyProxy.clear();
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    if (proxies[i].hasBody) {
      _bodyProxy.push_back(static_cast<std::uint32_t>(i));
    } else {
      _staticItems.push_back(ItemOf(proxies[i], _matrix));
      _staticProxy.push_back(static_cast<std::uint32_t>(i));
    }
  }
  // The layer matrix is part of each item, so a matrix change also rebuilds the grid.
  if (StaticsChanged()) {
    _staticGrid.Build(_staticItems, _staticGrid.CellSize() * 0.5f);
    _builtStaticItems.assign(_staticItems.begin(), _staticItems.end());
    _staticGridValid = true;
  }

  _contacts.BeginStep();
  for (const std::uint32_t b : _bodyProxy) {
    const Proxy& body = proxies[b];
    const int layer = static_cast<int>(body.layer & 31u);
    const std::size_t runStart = _contacts.PendingCount();
    _staticGrid.QuerySmall(body.shape.Bounds(), 1u << layer,
                      [&](std::uint32_t s) { TestPair(body, proxies[_staticProxy[s]]); });
    _contacts.SortPendingFrom(runStart);
  }
  _bodyPairs.clear();
  FindBodyPairs(proxies);
  std::sort(_bodyPairs.begin(), _bodyPairs.end());
  _contacts.MergeSorted(_bodyPairs);
  _contacts.EndStep(began);
}

void ContactDetector::FindBodyPairs(std::span<const Proxy> proxies) {
  // Group the bodies by layer, keeping proxy order inside each group.
  _layerStart.fill(0);
  for (const std::uint32_t b : _bodyProxy) ++_layerStart[(proxies[b].layer & 31u) + 1];
  for (std::size_t l = 0; l < CollisionMatrix::kLayerCount; ++l) _layerStart[l + 1] += _layerStart[l];
  std::array<std::uint32_t, CollisionMatrix::kLayerCount> cursor{};
  for (std::size_t l = 0; l < CollisionMatrix::kLayerCount; ++l) cursor[l] = _layerStart[l];
  _bodyByLayer.resize(_bodyProxy.size());
  for (const std::uint32_t b : _bodyProxy) _bodyByLayer[cursor[proxies[b].layer & 31u]++] = b;

  auto groupSize = [this](std::size_t l) { return static_cast<std::size_t>(_layerStart[l + 1] - _layerStart[l]); };
  std::size_t directTests = 0;
  for (std::size_t la = 0; la < CollisionMatrix::kLayerCount; ++la) {
    if (groupSize(la) == 0) continue;
    const std::uint32_t mask = _matrix.CollisionMask(static_cast<int>(la));
    for (std::size_t lb = la; lb < CollisionMatrix::kLayerCount; ++lb) {
      if ((mask & (1u << lb)) == 0) continue;
      directTests += la == lb ? groupSize(la) * (groupSize(la) - 1) / 2 : groupSize(la) * groupSize(lb);
    }
  }

  if (directTests > kDirectBodyPairLimit) {
    _bodyItems.clear();
    for (const std::uint32_t b : _bodyProxy) _bodyItems.push_back(ItemOf(proxies[b], _matrix));
    _bodyGrid.Build(_bodyItems);
    _bodyGrid.ForEachPair([&](std::uint32_t i, std::uint32_t j) { TestBodyPair(proxies[_bodyProxy[i]], proxies[_bodyProxy[j]]); });
    return;
  }

  for (std::size_t la = 0; la < CollisionMatrix::kLayerCount; ++la) {
    if (groupSize(la) == 0) continue;
    const std::uint32_t mask = _matrix.CollisionMask(static_cast<int>(la));
    for (std::size_t lb = la; lb < CollisionMatrix::kLayerCount; ++lb) {
      if ((mask & (1u << lb)) == 0 || groupSize(lb) == 0) continue;
      for (std::uint32_t i = _layerStart[la]; i < _layerStart[la + 1]; ++i) {
        const Proxy& a = proxies[_bodyByLayer[i]];
        const Bounds ab = a.shape.Bounds();
        for (std::uint32_t j = la == lb ? i + 1 : _layerStart[lb]; j < _layerStart[lb + 1]; ++j) {
          const Proxy& b = proxies[_bodyByLayer[j]];
          if (BoundsTouch(ab, b.shape.Bounds())) TestBodyPair(a, b);
        }
      }
    }
  }
}

}  // namespace engine
