#pragma once
// Uniform-grid broadphase: boxes are binned into square cells over the union of all boxes,
// and every pair of boxes that overlap (touching included) is reported exactly once, with
// the lower index first, in an order fixed by the input. A pair is reported only from the
// first cell the two share, so no set is needed to remove duplicates.
// Guarantee: once its buffers have grown to the scene's size, Build allocates nothing.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class GridBroadphase {
 public:
  static constexpr float kDefaultCellSize = 0.5f;
  //!< The grid never gets more cells per axis than this; cells grow instead.
  static constexpr int kMaxCellsPerAxis = 128;

  explicit GridBroadphase(float cellSize = kDefaultCellSize);

  // Non-positive sizes are refused (the old size stays).
  void SetCellSize(float cellSize);
  float CellSize() const { return _cellSize; }

  // Bins the boxes; indices in ForEachPair refer to this span.
  void Build(std::span<const Bounds> boxes);

  // f(i, j) with i < j for every overlapping pair of the last Build.
  template <class F>
  void ForEachPair(F&& f) const {
    for (int cy = 0; cy < _cellsY; ++cy) {
      for (int cx = 0; cx < _cellsX; ++cx) {
        const auto c = static_cast<std::size_t>(cy * _cellsX + cx);
        const std::uint32_t end = _cellStart[c + 1];
        for (std::uint32_t i = _cellStart[c]; i < end; ++i) {
          const std::uint32_t a = _items[i];
          const CellRange& ra = _ranges[a];
          for (std::uint32_t j = i + 1; j < end; ++j) {
            const std::uint32_t b = _items[j];
            const CellRange& rb = _ranges[b];
            if (std::max(ra.x0, rb.x0) != cx || std::max(ra.y0, rb.y0) != cy) continue;
            if (!Touch(_boxes[a], _boxes[b])) continue;
            f(a, b);
          }
        }
      }
    }
  }

  int CellsX() const { return _cellsX; }
  int CellsY() const { return _cellsY; }

 private:
  struct CellRange {
    int x0, y0, x1, y1;
  };

  static bool Touch(const Bounds& a, const Bounds& b) {
    return a.center.x - a.extents.x <= b.center.x + b.extents.x && b.center.x - b.extents.x <= a.center.x + a.extents.x &&
           a.center.y - a.extents.y <= b.center.y + b.extents.y && b.center.y - b.extents.y <= a.center.y + a.extents.y;
  }

  float _cellSize;
  int _cellsX = 0;
  int _cellsY = 0;
  std::vector<Bounds> _boxes;
  std::vector<CellRange> _ranges;
  std::vector<std::uint32_t> _cellStart;   //!< items of cell c are [_cellStart[c], _cellStart[c + 1])
  std::vector<std::uint32_t> _cellCursor;  //!< fill position per cell while building
  std::vector<std::uint32_t> _items;       //!< box indices, grouped by cell, ascending within a cell
};

}  // namespace engine
