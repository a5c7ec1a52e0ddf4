#include "engine/physics/ContactDetector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

}  // namespace

void ContactDetector::SetCellSize(float cellSize) {
  _staticGrid.SetCellSize(cellSize);
  _bodyGrid.SetCellSize(cellSize);
  _staticGridValid = false;
}

void ContactDetector::Reserve(std::size_t proxies, std::size_t pairs) {
  _staticItems.reserve(proxies);
  _builtStaticItems.reserve(proxies);
  _statics.reserve(proxies);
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
  _statics.clear();
  _bodyProxy.clear();
  // Bodies up to half a cell use the one-cell query; larger ones (paddles) the range query.
  const float smallLimit = _staticGrid.CellSize() * 0.5f;
  float smallBodyHalf = 0.0f;  // the largest half extent among the small bodies
  // One pass over the proxies: split, and find the margin.
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    const Proxy& p = proxies[i];
    if (p.hasBody) {
      _bodyProxy.push_back(static_cast<std::uint32_t>(i));
      const float half = std::max(p.shape.extents.x, p.shape.extents.y);
      smallBodyHalf = std::max(smallBodyHalf, half <= smallLimit ? half : 0.0f);
    } else {
      _staticItems.push_back(ItemOf(p, _matrix));
      _statics.push_back({p.shape, p.id, p.restarted});
    }
  }
  // The layer matrix is part of each item, so a matrix change also rebuilds the grid.
  // The margin fits the largest small body (a ball), in steps of 1/32 so that it settles.
  const float margin = std::ceil(smallBodyHalf * 32.0f) / 32.0f;
  if (margin != _builtMargin || StaticsChanged()) {
    _staticGrid.Build(_staticItems, margin);
    _builtMargin = margin;
    _builtStaticItems.assign(_staticItems.begin(), _staticItems.end());
    _staticGridValid = true;
  }

  _contacts.BeginStep();
  const StaticProxy* statics = _statics.data();
  for (const std::uint32_t b : _bodyProxy) {
    const Proxy& body = proxies[b];
    const std::size_t runStart = _contacts.PendingCount();
    _staticGrid.QuerySmall(body.shape.Bounds(), 1u << (body.layer & 31u), [&](std::uint32_t s) {
      const StaticProxy& other = statics[s];
      if (!Shape2D::Overlap(body.shape, other.shape)) return;
      if (body.restarted || other.restarted) _contacts.MarkRestarted(body.id, other.id);
      _contacts.Add(body.id, other.id);
    });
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

  if (directTests == 0) return;
  // Bounds side by side in group order (one array per edge), so the direct tests run over
  // contiguous memory and vectorize.
  const std::size_t count = _bodyByLayer.size();
  _boxMinX.resize(count);
  _boxMinY.resize(count);
  _boxMaxX.resize(count);
  _boxMaxY.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Bounds b = proxies[_bodyByLayer[i]].shape.Bounds();
    _boxMinX[i] = b.Min().x;
    _boxMinY[i] = b.Min().y;
    _boxMaxX[i] = b.Max().x;
    _boxMaxY[i] = b.Max().y;
  }
  const float* minX = _boxMinX.data();
  const float* minY = _boxMinY.data();
  const float* maxX = _boxMaxX.data();
  const float* maxY = _boxMaxY.data();
  for (std::size_t la = 0; la < CollisionMatrix::kLayerCount; ++la) {
    if (groupSize(la) == 0) continue;
    const std::uint32_t mask = _matrix.CollisionMask(static_cast<int>(la));
    for (std::size_t lb = la; lb < CollisionMatrix::kLayerCount; ++lb) {
      if ((mask & (1u << lb)) == 0 || groupSize(lb) == 0) continue;
      for (std::uint32_t i = _layerStart[la]; i < _layerStart[la + 1]; ++i) {
        const std::uint32_t from = la == lb ? i + 1 : _layerStart[lb];
        const std::uint32_t to = _layerStart[lb + 1];
        // Four tests at a time without branches: almost every test fails, so a branch per
        // test would mostly be overhead.
        const Vector2 aMin{minX[i], minY[i]};
        const Vector2 aMax{maxX[i], maxY[i]};
        std::uint32_t j = from;
        for (; j + 4 <= to; j += 4) {
          unsigned hits = GridBroadphase::OverlapMask4(aMin, aMax, minX + j, minY + j, maxX + j, maxY + j);
          while (hits != 0) {
            const std::uint32_t at = j + static_cast<std::uint32_t>(__builtin_ctz(hits));
            hits &= hits - 1;
            TestBodyPair(proxies[_bodyByLayer[i]], proxies[_bodyByLayer[at]]);
          }
        }
        for (; j < to; ++j) {
          if ((aMin.x <= maxX[j]) & (minX[j] <= aMax.x) & (aMin.y <= maxY[j]) & (minY[j] <= aMax.y)) {
            TestBodyPair(proxies[_bodyByLayer[i]], proxies[_bodyByLayer[j]]);
          }
        }
      }
    }
  }
}

}  // namespace engine
