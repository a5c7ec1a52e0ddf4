#include "engine/physics/GridBroadphase.h"

#include <cmath>

namespace engine {

GridBroadphase::GridBroadphase(float cellSize) : _cellSize(cellSize > 0.0f ? cellSize : kDefaultCellSize) {}

void GridBroadphase::SetCellSize(float cellSize) {
  if (cellSize > 0.0f) _cellSize = cellSize;
}

void GridBroadphase::Build(std::span<const Bounds> boxes) {
  _boxes.assign(boxes.begin(), boxes.end());
  _ranges.resize(boxes.size());
  if (boxes.empty()) {
    _cellsX = _cellsY = 0;
    _cellStart.assign(1, 0);
    _items.clear();
    return;
  }

  Vector2 lo = boxes[0].Min();
  Vector2 hi = boxes[0].Max();
  for (const Bounds& b : boxes) {
    const Vector2 mn = b.Min();
    const Vector2 mx = b.Max();
    lo = {std::min(lo.x, mn.x), std::min(lo.y, mn.y)};
    hi = {std::max(hi.x, mx.x), std::max(hi.y, mx.y)};
  }

  // A stray box far off the field must not blow the grid up: cap the cell count per axis.
  auto axisCells = [this](float span) {
    if (!(span > 0.0f)) return 1;
    const float cells = std::ceil(span / _cellSize);
    return cells >= static_cast<float>(kMaxCellsPerAxis) ? kMaxCellsPerAxis : std::max(1, static_cast<int>(cells));
  };
  _cellsX = axisCells(hi.x - lo.x);
  _cellsY = axisCells(hi.y - lo.y);
  const float invX = hi.x > lo.x ? static_cast<float>(_cellsX) / (hi.x - lo.x) : 0.0f;
  const float invY = hi.y > lo.y ? static_cast<float>(_cellsY) / (hi.y - lo.y) : 0.0f;
  auto cellOf = [](float offset, float inv, int count) {
    const float c = offset * inv;
    if (!(c > 0.0f)) return 0;  // also catches NaN
    return c >= static_cast<float>(count) ? count - 1 : static_cast<int>(c);
  };

  const auto cellCount = static_cast<std::size_t>(_cellsX) * static_cast<std::size_t>(_cellsY);
  _cellStart.assign(cellCount + 1, 0);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Vector2 mn = boxes[i].Min();
    const Vector2 mx = boxes[i].Max();
    CellRange& r = _ranges[i];
    r.x0 = cellOf(mn.x - lo.x, invX, _cellsX);
    r.x1 = cellOf(mx.x - lo.x, invX, _cellsX);
    r.y0 = cellOf(mn.y - lo.y, invY, _cellsY);
    r.y1 = cellOf(mx.y - lo.y, invY, _cellsY);
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) ++_cellStart[static_cast<std::size_t>(y * _cellsX + x) + 1];
    }
  }
  for (std::size_t c = 0; c < cellCount; ++c) _cellStart[c + 1] += _cellStart[c];

  _items.resize(_cellStart[cellCount]);
  _cellCursor.assign(_cellStart.begin(), _cellStart.end() - 1);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const CellRange& r = _ranges[i];
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) {
        _items[_cellCursor[static_cast<std::size_t>(y * _cellsX + x)]++] = static_cast<std::uint32_t>(i);
      }
    }
  }
}

}  // namespace engine
