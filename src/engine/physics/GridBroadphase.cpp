/*
 * Sorts boxes into grid cells by counting: one pass counts the items of each cell, a running sum
 * turns the counts into start offsets, and a second pass copies each item into the cells it
 * covers. With a margin, the cells are then repacked in fours for the one-cell lookup. A build
 * replaces the origin, scales and arrays that the queries read, so a new cell size has no effect
 * until the next build.
 */
#include "engine/physics/GridBroadphase.h"

#include <cmath>
#include <limits>

namespace engine {

// NaN fails the comparison too and gives the default.
GridBroadphase::GridBroadphase(float cellSize) : _cellSize(cellSize > 0.0f ? cellSize : kDefaultCellSize) {}

void GridBroadphase::SetCellSize(float cellSize) {
  if (cellSize > 0.0f) _cellSize = cellSize;
}

void GridBroadphase::Build(std::span<const Item> items, float margin) {
  // A negative or NaN margin counts as none.
  _margin = margin > 0.0f ? margin : 0.0f;
  const Vector2 pad{_margin, _margin};
  _ranges.resize(items.size());
  if (items.empty()) {
    _cellsX = _cellsY = 0;
    // A single zero keeps the "one more entry than cells" rule for a grid of no cells.
    _cellStart.assign(1, 0);
    _cellItems.clear();
    _cellQuads.clear();
    _maxQuadsPerCell = 1;
    _quads.clear();
    return;
  }

  Vector2 lo = items[0].bounds.Min() - pad;
  Vector2 hi = items[0].bounds.Max() + pad;
  for (const Item& item : items) {
    const Vector2 mn = item.bounds.Min() - pad;
    const Vector2 mx = item.bounds.Max() + pad;
    lo = {std::min(lo.x, mn.x), std::min(lo.y, mn.y)};
    hi = {std::max(hi.x, mx.x), std::max(hi.y, mx.y)};
  }

  // A stray box far off the field must not blow the grid up: cap the cell count per axis.
  auto axisCells = [this](float span) {
    // Negated so that a NaN span also gives one cell. The cap is compared as a float because
    // converting a huge value to int is undefined.
    if (!(span > 0.0f)) return 1;
    const float cells = std::ceil(span / _cellSize);
    return cells >= static_cast<float>(kMaxCellsPerAxis) ? kMaxCellsPerAxis : std::max(1, static_cast<int>(cells));
  };
  _cellsX = axisCells(hi.x - lo.x);
  _cellsY = axisCells(hi.y - lo.y);
  // Cells are stretched or shrunk to fit the span exactly: a span of 1.0 at cell size 0.3 gives 4
  // cells of 0.25, so the scale is 4.
  const float invX = hi.x > lo.x ? static_cast<float>(_cellsX) / (hi.x - lo.x) : 0.0f;
  const float invY = hi.y > lo.y ? static_cast<float>(_cellsY) / (hi.y - lo.y) : 0.0f;
  _origin = lo;
  _invX = invX;
  _invY = invY;
  const auto cellOf = [](float offset, float inv, int count) { return CellOf(offset, inv, count); };

  // Locals instead of members in the hot loops: the uint32 stores would otherwise force the
  // compiler to reload every member they might alias.
  const int cellsX = _cellsX;
  const int cellsY = _cellsY;
  const auto cellCount = static_cast<std::size_t>(cellsX) * static_cast<std::size_t>(cellsY);
  _cellStart.assign(cellCount + 1, 0);
  std::uint32_t* const start = _cellStart.data();
  CellRange* const ranges = _ranges.data();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Vector2 mn = items[i].bounds.Min() - pad;
    const Vector2 mx = items[i].bounds.Max() + pad;
    CellRange r{cellOf(mn.x - lo.x, invX, cellsX), cellOf(mn.y - lo.y, invY, cellsY), cellOf(mx.x - lo.x, invX, cellsX),
                cellOf(mx.y - lo.y, invY, cellsY)};
    ranges[i] = r;
    for (int y = r.y0; y <= r.y1; ++y) {
      // Counts go one entry late, so that the sum below leaves each cell's start in its own entry:
      // counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
      std::uint32_t* row = start + 1 + static_cast<std::ptrdiff_t>(y) * cellsX;
      for (int x = r.x0; x <= r.x1; ++x) ++row[x];
    }
  }
  for (std::size_t c = 0; c < cellCount; ++c) start[c + 1] += start[c];

  _cellItems.resize(start[cellCount]);
  // The fill advances these positions, so it works on a copy and the starts stay intact.
  _cellCursor.assign(_cellStart.begin(), _cellStart.end() - 1);
  std::uint32_t* const cursor = _cellCursor.data();
  CellItem* const out = _cellItems.data();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    const CellRange r = ranges[i];
    // Stored without the margin, which widens the binning only; overlap tests need the true edges.
    const Vector2 mn = item.bounds.Min();
    const Vector2 mx = item.bounds.Max();
    const CellItem cellItem{mn.x,
                            mn.y,
                            mx.x,
                            mx.y,
                            static_cast<std::uint32_t>(i),
                            item.categoryBits,
                            item.maskBits,
                            static_cast<std::int16_t>(r.x0),
                            static_cast<std::int16_t>(r.y0),
                            static_cast<std::uint8_t>(item.hasBody ? 1 : 0)};
    for (int y = r.y0; y <= r.y1; ++y) {
      std::uint32_t* row = cursor + static_cast<std::ptrdiff_t>(y) * cellsX;
      // Items are placed in input order, which gives ForEachPair its lower index first.
      for (int x = r.x0; x <= r.x1; ++x) out[row[x]++] = cellItem;
    }
  }
  BuildQuads();
}

void GridBroadphase::BuildQuads() {
  const std::size_t cellCount = _cellStart.size() - 1;
  // Without a margin a box can touch an item that is not binned in its centre's cell, so
  // SmallBoxes sends every box to the full query and needs no quads.
  if (_margin <= 0.0f) {
    _cellQuads.clear();
    _maxQuadsPerCell = 1;
    _quads.clear();
    _quadIndex.clear();
    _quadMaskBits.clear();
    return;
  }
  _cellQuads.resize(cellCount);
  std::uint32_t quads = 1;  // quad 0: the empty cells' padding
  _maxQuadsPerCell = 1;
  for (std::size_t c = 0; c < cellCount; ++c) {
    const std::uint32_t items = _cellStart[c + 1] - _cellStart[c];
    if (items == 0) {
      // The count is 1, not 0, because the tester's loop reads a quad before it checks for the
      // end.
      _cellQuads[c] = {0, 1};
    } else {
      // Rounded up: 5 items take 2 quads, the second with three padding lanes.
      _cellQuads[c] = {quads, (items + 3) / 4};
      quads += (items + 3) / 4;
      _maxQuadsPerCell = std::max(_maxQuadsPerCell, (items + 3) / 4);
    }
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  _quads.assign(quads,
                CellQuad{{nan, nan, nan, nan}, {nan, nan, nan, nan}, {nan, nan, nan, nan}, {nan, nan, nan, nan}});
  _quadIndex.assign(static_cast<std::size_t>(quads) * 4, 0);
  // Padding slots carry index 0, which is a real item; their NaN bounds and zero mask keep it from
  // being reported.
  _quadMaskBits.assign(static_cast<std::size_t>(quads) * 4, 0);
  for (std::size_t c = 0; c < cellCount; ++c) {
    std::size_t slot = static_cast<std::size_t>(_cellQuads[c].begin) * 4;
    for (std::uint32_t i = _cellStart[c]; i < _cellStart[c + 1]; ++i, ++slot) {
      const CellItem& item = _cellItems[i];
      CellQuad& q = _quads[slot / 4];
      const std::size_t k = slot % 4;
      q.minX[k] = item.minX;
      q.minY[k] = item.minY;
      q.maxX[k] = item.maxX;
      q.maxY[k] = item.maxY;
      _quadIndex[slot] = item.index;
      _quadMaskBits[slot] = item.maskBits;
    }
  }
}

}  // namespace engine
