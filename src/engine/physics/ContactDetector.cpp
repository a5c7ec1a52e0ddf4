#include "engine/physics/ContactDetector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

GridBroadphase::Item ItemOf(const ContactDetector::Proxy& p, const CollisionMatrix& matrix) {
  const int layer = static_cast<int>(p.layer & 31u);
  return {p.shape.Bounds(), 1u << layer, matrix.CollisionMask(layer), p.hasBody};
}

}  // namespace

void ContactDetector::SetCellSize(float cellSize) {
  _staticGrid.SetCellSize(cellSize);
  _bodyGrid.SetCellSize(cellSize);
  _staticGridValid = false;
}

void ContactDetector::Reserve(std::size_t proxies, std::size_t pairs) {
  _staticItems.reserve(proxies);
  _builtStatics.reserve(proxies);
  _slotStatic.reserve(proxies);
  _looseStatics.reserve(proxies);
  _statics.reserve(proxies);
  _bodyProxy.reserve(proxies);
  _bodyByLayer.reserve(proxies);
  _bodyPairs.reserve(pairs);
  _contacts.Reserve(pairs);
}

void ContactDetector::Clear() {
  _contacts.Clear();
  _staticGridValid = false;
}

void ContactDetector::TestBodyPair(const Proxy& a, const Proxy& b) {
  if (Touches(a, b)) _bodyPairs.push_back(ContactSet::MakeKey(a.id, b.id));
}

bool ContactDetector::MatchStatics() {
  // Ids ascend in both lists as the world hands them over; any other order only costs
  // matches (those statics are tested loose), never a wrong pair.
  _slotStatic.assign(_builtStatics.size(), kNoStatic);
  _looseStatics.clear();
  std::size_t slot = 0;
  std::size_t matched = 0;
  for (std::size_t i = 0; i < _statics.size(); ++i) {
    const StaticProxy& s = _statics[i];
    while (slot < _builtStatics.size() && _builtStatics[slot].id < s.id) ++slot;
    if (slot < _builtStatics.size() && _builtStatics[slot].id == s.id && _builtStatics[slot].layer == s.layer &&
        _builtStatics[slot].bounds.center == s.shape.center && _builtStatics[slot].bounds.extents == s.shape.extents) {
      _slotStatic[slot++] = static_cast<std::uint32_t>(i);
      ++matched;
    } else {
      _looseStatics.push_back(static_cast<std::uint32_t>(i));
    }
  }
  if (_looseStatics.empty()) return false;
  // Direct tests cost loose statics times bodies; slots left empty cost queries that find
  // nothing. Either grown too large, or loose ones kept out for long, calls for a new grid.
  const std::size_t emptySlots = _builtStatics.size() - matched;
  return _looseStatics.size() * _bodyProxy.size() > kDirectBodyPairLimit ||
         emptySlots > std::max(matched, kEmptySlotAllowance) || _stepsSinceBuild >= kLooseRebuildSteps;
}

void ContactDetector::TestLooseStatics(std::span<const Proxy> proxies) {
  const std::size_t bodies = _bodyProxy.size();
  const float* minX = _bodyMinX.data();
  const float* minY = _bodyMinY.data();
  const float* maxX = _bodyMaxX.data();
  const float* maxY = _bodyMaxY.data();
  for (const std::uint32_t s : _looseStatics) {
    const StaticProxy& other = _statics[s];
    const Bounds bounds = other.shape.Bounds();
    const Vector2 mn = bounds.Min();
    const Vector2 mx = bounds.Max();
    const std::uint32_t maskBits = _matrix.CollisionMask(static_cast<int>(other.layer));
    auto test = [&](std::size_t k) {
      const Proxy& body = proxies[_bodyProxy[k]];
      if (((maskBits >> (body.layer & 31u)) & 1u) == 0) return;
      if (Touches(body, other)) _bodyPairs.push_back(ContactSet::MakeKey(body.id, other.id));
    };
    std::size_t k = 0;
    for (; k + 4 <= bodies; k += 4) {
      unsigned hits = GridBroadphase::OverlapMask4(mn, mx, minX + k, minY + k, maxX + k, maxY + k);
      while (hits != 0) {
        test(k + static_cast<unsigned>(__builtin_ctz(hits)));
        hits &= hits - 1;
      }
    }
    for (; k < bodies; ++k) {
      if ((mn.x <= maxX[k]) & (minX[k] <= mx.x) & (mn.y <= maxY[k]) & (minY[k] <= mx.y)) test(k);
    }
  }
}

void ContactDetector::Step(std::span<const Proxy> proxies, std::vector<ContactSet::Key>& began) {
  _statics.clear();
  // Bodies up to half a cell use the one-cell query; larger ones (paddles) the range query.
  const float smallLimit = _staticGrid.CellSize() * 0.5f;
  float smallBodyHalf = 0.0f;  // the largest half extent among the small bodies
  _bodyProxy.resize(proxies.size());
  if (_bodyMinX.size() < proxies.size()) {
    _bodyMinX.resize(proxies.size());
    _bodyMinY.resize(proxies.size());
    _bodyMaxX.resize(proxies.size());
    _bodyMaxY.resize(proxies.size());
  }
  // Each body is tested against last step's static grid in the same pass that splits the
  // proxies: the grid is nearly always kept, and a slot whose static changed is skipped
  // later. When this step rebuilds the grid, the bodies are tested again (RetestBodies).
  const std::size_t maxCandidates = proxies.size() * _staticGrid.MaxQuadsPerCell();
  if (_candidates.size() < maxCandidates) _candidates.resize(maxCandidates);
  if (_rangeBodies.size() < proxies.size()) _rangeBodies.resize(proxies.size());
  Candidate* const candidates = _candidates.data();
  std::uint32_t* const rangeBodies = _rangeBodies.data();
  std::size_t candidateCount = 0;
  std::size_t rangeCount = 0;
  const GridBroadphase::SmallBoxTester testSmall =
      _staticGridValid ? _staticGrid.SmallBoxes() : GridBroadphase::SmallBoxTester{};
  // Raw pointers and counters: stores through them cannot alias the vectors' own fields, so
  // the loop keeps everything in registers.
  std::uint32_t* const bodyProxy = _bodyProxy.data();
  float* const bodyMinX = _bodyMinX.data();
  float* const bodyMinY = _bodyMinY.data();
  float* const bodyMaxX = _bodyMaxX.data();
  float* const bodyMaxY = _bodyMaxY.data();
  std::uint32_t runs = 0;
  std::uint32_t previousLayer = CollisionMatrix::kLayerCount;
  std::uint32_t bodies = 0;
  std::uint32_t runStart = 0;
  std::uint32_t present = 0;
  _layerCounts.fill(0);
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    const Proxy& p = proxies[i];
    if (p.hasBody) {
      const auto index = static_cast<std::uint32_t>(i);
      bodyProxy[bodies] = index;
      const std::uint32_t layer = p.layer & 31u;
      // Counted by runs: a count per body would make every body wait for the last one's store.
      if (layer != previousLayer) {
        if (runs > 0) _layerCounts[previousLayer] += bodies - runStart;
        runStart = bodies;
        _groupBegin[layer] = bodies;  // the layer's group, if this is its only run
        present |= 1u << layer;
        ++runs;
        previousLayer = layer;
      }
      const GridBroadphase::SmallBox box(p.shape.center, p.shape.extents);
      bodyMinX[bodies] = box.MinX();
      bodyMinY[bodies] = box.MinY();
      bodyMaxX[bodies] = box.MaxX();
      bodyMaxY[bodies] = box.MaxY();
      ++bodies;
      const float half = std::max(p.shape.extents.x, p.shape.extents.y);
      smallBodyHalf = std::max(smallBodyHalf, half <= smallLimit ? half : 0.0f);
      // About a third of the balls hit something, at random: kept without a branch.
      testSmall(
          box,
          [&](std::uint32_t quad, unsigned hits) {
            candidates[candidateCount] = {index, quad, hits};
            candidateCount += hits != 0 ? 1 : 0;
          },
          [&] { rangeBodies[rangeCount++] = index; });
    } else {
      _statics.push_back({p.shape, p.id, p.layer & 31u, p.restarted});
    }
  }
  if (runs > 0) _layerCounts[previousLayer] += bodies - runStart;
  _candidateCount = candidateCount;
  _rangeCount = rangeCount;
  _bodyProxy.resize(bodies);
  _bodyRuns = runs;
  _presentLayers = present;
  // The margin must cover the largest small body (a ball), in steps of 1/32. A grid binned
  // with a larger one answers the same, so a smaller need rebuilds it only below half the
  // margin: balls that grow in, shrink away or leave would otherwise rebuild it every step.
  const float margin = std::ceil(smallBodyHalf * 32.0f) / 32.0f;
  const bool marginFits = margin <= _builtMargin && (margin == 0.0f || margin * 2.0f >= _builtMargin);
  ++_stepsSinceBuild;
  // The grid's items carry the layer matrix's masks: a change of the matrix rebuilds it.
  if (!_staticGridValid || !marginFits || _matrix.Masks() != _builtMasks || MatchStatics()) {
    _builtMargin = marginFits ? _builtMargin : margin;
    _builtMasks = _matrix.Masks();
    _staticItems.clear();
    _builtStatics.clear();
    _slotStatic.clear();
    for (std::size_t i = 0; i < _statics.size(); ++i) {
      const StaticProxy& s = _statics[i];
      const Bounds bounds = s.shape.Bounds();
      _staticItems.push_back({bounds, 1u << s.layer, _matrix.CollisionMask(static_cast<int>(s.layer)), false});
      _builtStatics.push_back({s.id, s.layer, bounds});
      _slotStatic.push_back(static_cast<std::uint32_t>(i));
    }
    _staticGrid.Build(_staticItems, _builtMargin);
    _looseStatics.clear();
    _staticGridValid = true;
    _stepsSinceBuild = 0;
    RetestBodies(proxies);
  }

  const std::size_t found = AddStaticContacts(proxies);
  _bodyPairs.clear();
  AddRangeContacts(proxies);
  TestLooseStatics(proxies);
  FindBodyPairs(proxies);
  std::sort(_bodyPairs.begin(), _bodyPairs.end());
  _contacts.EndStep(std::span(_found).first(found), _bodyPairs, began);
}

std::size_t ContactDetector::AddStaticContacts(std::span<const Proxy> proxies) {
  // Room for every hit, at most four per candidate (grown, never shrunk: resizing writes
  // zeros), written through a pointer: the loop then stores nothing that could alias the
  // arrays it reads, which stay in registers.
  if (_found.size() < _candidateCount * 4) _found.resize(_candidateCount * 4);
  ContactSet::Key* out = _found.data();
  ContactSet::Key* const first = out;
  const Candidate* const candidates = _candidates.data();
  const StaticProxy* const statics = _statics.data();
  const std::uint32_t* const slotStatic = _slotStatic.data();
  const std::uint32_t* const quadIndex = _staticGrid.QuadIndex();
  const std::uint32_t* const quadMask = _staticGrid.QuadMaskBits();
  for (std::size_t n = 0; n < _candidateCount; ++n) {
    const Candidate candidate = candidates[n];
    const Proxy& body = proxies[candidate.proxy];
    const std::uint32_t category = 1u << (body.layer & 31u);
    ContactSet::Key* const run = out;
    const std::size_t quadSlots = std::size_t{candidate.quad} * 4;
    for (unsigned hits = candidate.hits; hits != 0; hits &= hits - 1) {
      const std::size_t slot = quadSlots + static_cast<unsigned>(std::countr_zero(hits));
      if ((quadMask[slot] & category) == 0) continue;
      const std::uint32_t s = slotStatic[quadIndex[slot]];
      if (s == kNoStatic) continue;  // gone or changed since the build: tested loose, if at all
      const StaticProxy& other = statics[s];
      if (Touches(body, other)) *out++ = ContactSet::MakeKey(body.id, other.id);
    }
    // A quad's items come in slot order; the step's pairs stay sorted by id if each run is.
    for (ContactSet::Key* k = run + 1; k < out; ++k) {
      const ContactSet::Key key = *k;
      ContactSet::Key* j = k;
      for (; j > run && j[-1] > key; --j) *j = j[-1];
      *j = key;
    }
  }
  return static_cast<std::size_t>(out - first);
}

void ContactDetector::AddRangeContacts(std::span<const Proxy> proxies) {
  // Bodies too large for one cell (paddles): their pairs join the body pairs, sorted later.
  const StaticProxy* const statics = _statics.data();
  const std::uint32_t* const slotStatic = _slotStatic.data();
  for (std::size_t n = 0; n < _rangeCount; ++n) {
    const Proxy& body = proxies[_rangeBodies[n]];
    _staticGrid.Query(body.shape.Bounds(), 1u << (body.layer & 31u), [&](std::uint32_t item) {
      const std::uint32_t s = slotStatic[item];
      if (s == kNoStatic) return;
      const StaticProxy& other = statics[s];
      if (Touches(body, other)) _bodyPairs.push_back(ContactSet::MakeKey(body.id, other.id));
    });
  }
}

void ContactDetector::RetestBodies(std::span<const Proxy> proxies) {
  const std::size_t maxCandidates = _bodyProxy.size() * _staticGrid.MaxQuadsPerCell();
  if (_candidates.size() < maxCandidates) _candidates.resize(maxCandidates);
  Candidate* const candidates = _candidates.data();
  std::uint32_t* const rangeBodies = _rangeBodies.data();
  const std::uint32_t* const bodyProxy = _bodyProxy.data();
  std::size_t count = 0;
  std::size_t rangeCount = 0;
  _staticGrid.TestSmallBoxes(
      _bodyProxy.size(), [&](std::size_t k) { return proxies[bodyProxy[k]].shape.Bounds(); },
      [&](std::size_t k, std::uint32_t quad, unsigned hits) {
        candidates[count] = {bodyProxy[k], quad, hits};
        count += hits != 0 ? 1 : 0;
      },
      [&](std::size_t k) { rangeBodies[rangeCount++] = bodyProxy[k]; });
  _candidateCount = count;
  _rangeCount = rangeCount;
}

void ContactDetector::FindBodyPairs(std::span<const Proxy> proxies) {
  const std::size_t bodies = _bodyProxy.size();
  const std::array<std::uint32_t, CollisionMatrix::kLayerCount>& counts = _layerCounts;
  // Only the layers present are visited (a handful of the 32): bit loops over masks.
  const std::uint32_t present = _presentLayers;
  const auto layers = static_cast<std::uint32_t>(std::popcount(present));
  auto groupSize = [&counts](std::uint32_t l) { return static_cast<std::size_t>(counts[l]); };
  // The present layers lb >= la that la collides with.
  auto partners = [&](std::uint32_t la) {
    return _matrix.CollisionMask(static_cast<int>(la)) & present & ~((1u << la) - 1u);
  };
  std::size_t directTests = 0;
  for (std::uint32_t ma = present; ma != 0; ma &= ma - 1) {
    const auto la = static_cast<std::uint32_t>(std::countr_zero(ma));
    for (std::uint32_t mb = partners(la); mb != 0; mb &= mb - 1) {
      const auto lb = static_cast<std::uint32_t>(std::countr_zero(mb));
      directTests += la == lb ? groupSize(la) * (groupSize(la) - 1) / 2 : groupSize(la) * groupSize(lb);
    }
  }

  if (directTests > kDirectBodyPairLimit) {
    _bodyItems.clear();
    for (const std::uint32_t b : _bodyProxy) _bodyItems.push_back(ItemOf(proxies[b], _matrix));
    _bodyGrid.Build(_bodyItems);
    _bodyGrid.ForEachPair(
        [&](std::uint32_t i, std::uint32_t j) { TestBodyPair(proxies[_bodyProxy[i]], proxies[_bodyProxy[j]]); });
    return;
  }

  if (directTests == 0) return;
  // Bounds side by side in group order (one array per edge), so the direct tests run over
  // contiguous memory, four at a time. The groups keep proxy order inside; usually each
  // layer's bodies already come in one run (balls, then paddles), and the groups are those runs.
  const float* minX = _bodyMinX.data();
  const float* minY = _bodyMinY.data();
  const float* maxX = _bodyMaxX.data();
  const float* maxY = _bodyMaxY.data();
  const std::uint32_t* bodyOf = _bodyProxy.data();
  if (_bodyRuns == layers) {
    // One run per layer: the groups are the runs, whose starts the split noted.
    for (std::uint32_t m = present; m != 0; m &= m - 1) {
      const auto l = static_cast<std::uint32_t>(std::countr_zero(m));
      _groupEnd[l] = _groupBegin[l] + counts[l];
    }
  } else {
    std::uint32_t at = 0;
    for (std::size_t l = 0; l < CollisionMatrix::kLayerCount; ++l) {
      _groupBegin[l] = at;
      _groupEnd[l] = at;
      at += counts[l];
    }
    _bodyByLayer.resize(bodies);
    _groupMinX.resize(bodies);
    _groupMinY.resize(bodies);
    _groupMaxX.resize(bodies);
    _groupMaxY.resize(bodies);
    for (std::size_t k = 0; k < bodies; ++k) {
      const std::uint32_t g = _groupEnd[proxies[_bodyProxy[k]].layer & 31u]++;
      _bodyByLayer[g] = _bodyProxy[k];
      _groupMinX[g] = minX[k];
      _groupMinY[g] = minY[k];
      _groupMaxX[g] = maxX[k];
      _groupMaxY[g] = maxY[k];
    }
    minX = _groupMinX.data();
    minY = _groupMinY.data();
    maxX = _groupMaxX.data();
    maxY = _groupMaxY.data();
    bodyOf = _bodyByLayer.data();
  }

  for (std::uint32_t ma = present; ma != 0; ma &= ma - 1) {
    const auto la = static_cast<std::uint32_t>(std::countr_zero(ma));
    for (std::uint32_t mb = partners(la); mb != 0; mb &= mb - 1) {
      const auto lb = static_cast<std::uint32_t>(std::countr_zero(mb));
      for (std::uint32_t i = _groupBegin[la]; i < _groupEnd[la]; ++i) {
        const std::uint32_t from = la == lb ? i + 1 : _groupBegin[lb];
        const std::uint32_t to = _groupEnd[lb];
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
            TestBodyPair(proxies[bodyOf[i]], proxies[bodyOf[at]]);
          }
        }
        for (; j < to; ++j) {
          if ((aMin.x <= maxX[j]) & (minX[j] <= aMax.x) & (aMin.y <= maxY[j]) & (minY[j] <= aMax.y)) {
            TestBodyPair(proxies[bodyOf[i]], proxies[bodyOf[j]]);
          }
        }
      }
    }
  }
}

}  // namespace engine
