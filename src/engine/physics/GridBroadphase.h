#pragma once
// Uniform-grid broadphase: boxes are binned into square cells over the union of all boxes,
// and every pair of boxes that overlap (touching included) and pass the pair filter is
// reported exactly once, lower index first, in an order fixed by the input. A pair is
// reported only from the first cell the two share, so no set is needed to drop duplicates.
// The filter runs before the bounds test and reads only data stored in the cell, because
// in a full field most pairs that share a cell are ball against ball and must cost nothing.
// Guarantee: once its buffers have grown to the scene's size, Build allocates nothing.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Rect.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

class GridBroadphase {
 public:
  static constexpr float kDefaultCellSize = 0.3f;
  //!< The grid never gets more cells per axis than this; cells grow instead.
  static constexpr int kMaxCellsPerAxis = 128;

  struct Item {
    Bounds bounds;
    std::uint32_t categoryBits = 1;        //!< the item's layer as a bit
    std::uint32_t maskBits = 0xFFFFFFFFu;  //!< layers it tests against
    bool hasBody = true;                   //!< pairs need a body on at least one side
  };

  explicit GridBroadphase(float cellSize = kDefaultCellSize);

  // Bit k set when [mn, mx] overlaps box k of the four given edge by edge (touching
  // included). Written as "all four hold", so NaN bounds (padding) never overlap.
  static unsigned OverlapMask4(Vector2 mn, Vector2 mx, const float* minX, const float* minY, const float* maxX,
                               const float* maxY) {
#if defined(__SSE2__)
    const __m128 hit = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(_mm_set1_ps(mn.x), _mm_loadu_ps(maxX)),
                                             _mm_cmple_ps(_mm_loadu_ps(minX), _mm_set1_ps(mx.x))),
                                  _mm_and_ps(_mm_cmple_ps(_mm_set1_ps(mn.y), _mm_loadu_ps(maxY)),
                                             _mm_cmple_ps(_mm_loadu_ps(minY), _mm_set1_ps(mx.y))));
    return static_cast<unsigned>(_mm_movemask_ps(hit));
#else
    unsigned hits = 0;
    for (unsigned k = 0; k < 4; ++k) {
      const bool overlap = (mn.x <= maxX[k]) & (minX[k] <= mx.x) & (mn.y <= maxY[k]) & (minY[k] <= mx.y);
      hits |= static_cast<unsigned>(overlap) << k;
    }
    return hits;
#endif
  }

  // Non-positive sizes are refused (the old size stays).
  void SetCellSize(float cellSize);
  float CellSize() const { return _cellSize; }

  // Bins the items; indices in ForEachPair refer to this span. A margin bins every item
  // into the cells its bounds grown by the margin touch, which lets QuerySmall look at one
  // cell only.
  void Build(std::span<const Item> items, float margin = 0.0f);

  // f(i, j) with i < j for every overlapping, accepted pair of the last Build.
  template <class F>
  void ForEachPair(F&& f) const {
    const int cellsX = _cellsX;
    const auto cellCount = static_cast<std::uint32_t>(_cellsX * _cellsY);
    for (std::uint32_t c = 0; c < cellCount; ++c) {
      const int cx = static_cast<int>(c) % cellsX;
      const int cy = static_cast<int>(c) / cellsX;
      const CellItem* begin = _cellItems.data() + _cellStart[c];
      const CellItem* end = _cellItems.data() + _cellStart[c + 1];
      for (const CellItem* a = begin; a != end; ++a) {
        for (const CellItem* b = a + 1; b != end; ++b) {
          if ((a->maskBits & b->categoryBits) == 0 || (a->hasBody | b->hasBody) == 0) continue;
          if (a->minX > b->maxX || b->minX > a->maxX || a->minY > b->maxY || b->minY > a->maxY) continue;
          if (std::max(a->x0, b->x0) != cx || std::max(a->y0, b->y0) != cy) continue;
          f(a->index, b->index);
        }
      }
    }
  }

  // f(i) for every item of the last Build that overlaps `query` and whose mask accepts
  // `categoryBits`, each once, ascending within a cell.
  template <class F>
  void Query(const Bounds& query, std::uint32_t categoryBits, F&& f) const {
    if (_cellsX == 0) return;
    const Vector2 mn = query.Min();
    const Vector2 mx = query.Max();
    const int x0 = CellOf(mn.x - _origin.x, _invX, _cellsX);
    const int x1 = CellOf(mx.x - _origin.x, _invX, _cellsX);
    const int y0 = CellOf(mn.y - _origin.y, _invY, _cellsY);
    const int y1 = CellOf(mx.y - _origin.y, _invY, _cellsY);
    for (int cy = y0; cy <= y1; ++cy) {
      for (int cx = x0; cx <= x1; ++cx) {
        const std::size_t c =
            static_cast<std::size_t>(cy) * static_cast<std::size_t>(_cellsX) + static_cast<std::size_t>(cx);
        const CellItem* end = _cellItems.data() + _cellStart[c + 1];
        for (const CellItem* b = _cellItems.data() + _cellStart[c]; b != end; ++b) {
          if ((b->maskBits & categoryBits) == 0) continue;
          if (mn.x > b->maxX || b->minX > mx.x || mn.y > b->maxY || b->minY > mx.y) continue;
          if (std::max<int>(x0, b->x0) != cx || std::max<int>(y0, b->y0) != cy) continue;
          f(b->index);
        }
      }
    }
  }

  // Query for a box no larger than the build margin on each side (a ball): every item it
  // can touch is binned into the cell of its centre, so one cell is enough and nothing is
  // seen twice. Larger boxes fall back to Query.
  template <class F>
  void QuerySmall(const Bounds& query, std::uint32_t categoryBits, F&& f) const {
    TestSmallBoxes(
        1, [&](std::size_t) { return query; },
        [&](std::size_t, std::uint32_t quad, unsigned hits) { ForEachQuadHit(quad, hits, categoryBits, f); },
        [&](std::size_t) { Query(query, categoryBits, f); });
  }

  // A box made ready for SmallBoxTester, its edges worked out once: a caller that also
  // needs them (to store) reads them here instead of working them out again.
  class SmallBox {
   public:
    SmallBox(Vector2 center, Vector2 extents) {
#if defined(__SSE2__)
      _box = _mm_setr_ps(center.x, center.y, extents.x, extents.y);
      const __m128 half = _mm_movehl_ps(_box, _box);
      const __m128 mn = _mm_sub_ps(_box, half);  // lane by lane what Bounds::Min and Max give
      const __m128 mx = _mm_add_ps(_box, half);
      _minX = _mm_shuffle_ps(mn, mn, 0x00);
      _minY = _mm_shuffle_ps(mn, mn, 0x55);
      _maxX = _mm_shuffle_ps(mx, mx, 0x00);
      _maxY = _mm_shuffle_ps(mx, mx, 0x55);
#else
      _bounds = {center, extents};
      _min = _bounds.Min();
      _max = _bounds.Max();
#endif
    }
    explicit SmallBox(const Bounds& bounds) : SmallBox(bounds.center, bounds.extents) {}

#if defined(__SSE2__)
    float MinX() const { return _mm_cvtss_f32(_minX); }
    float MinY() const { return _mm_cvtss_f32(_minY); }
    float MaxX() const { return _mm_cvtss_f32(_maxX); }
    float MaxY() const { return _mm_cvtss_f32(_maxY); }
#else
    float MinX() const { return _min.x; }
    float MinY() const { return _min.y; }
    float MaxX() const { return _max.x; }
    float MaxY() const { return _max.y; }
#endif

   private:
    friend class GridBroadphase;
#if defined(__SSE2__)
    __m128 _box;                        //!< centre x, y, half size x, y
    __m128 _minX, _minY, _maxX, _maxY;  //!< each edge in all four lanes
#else
    Bounds _bounds;
    Vector2 _min, _max;
#endif
  };

  // The one-cell test of QuerySmall for one box at a time, for a caller's own loop over its
  // boxes: quads(quad, hits) for each quad of the box's one cell, with a bit for each of its
  // items that overlaps the box (touching included), zero included, so that the caller can
  // keep only the boxes that hit something without branching on every box; large() for a
  // box that needs Query. A copy of the grid's lookup fields: held in a local, they stay in
  // registers whatever the caller's loop stores. Valid until the next Build.
 private:
  struct CellQuad;
  struct QuadRange;

 public:
  class SmallBoxTester {
   public:
    template <class Quads, class Large>
    void operator()(const SmallBox& query, Quads&& quads, Large&& large) const {
#if defined(__SSE2__)
      // Half size above the margin (lanes 2 and 3; lanes 0 and 1 compare against infinity).
      const bool tooLarge = _mm_movemask_ps(_mm_cmpgt_ps(query._box, _margin4)) != 0;
#else
      const bool tooLarge = query._bounds.extents.x > _margin || query._bounds.extents.y > _margin;
#endif
      if (!_oneCell || tooLarge) {
        large();
        return;
      }
#if defined(__SSE2__)
      // Both axes at once, lane by lane the same operations as CellOf.
      const __m128 at = _mm_mul_ps(_mm_sub_ps(query._box, _origin4), _inv4);
      const __m128i cell = _mm_cvttps_epi32(_mm_min_ps(_last4, _mm_max_ps(at, _mm_setzero_ps())));
      const int cx = _mm_cvtsi128_si32(cell);
      const int cy = _mm_cvtsi128_si32(_mm_shuffle_epi32(cell, 1));
#else
      const int cx = CellOf(query._bounds.center.x - _origin.x, _invX, _lastX);
      const int cy = CellOf(query._bounds.center.y - _origin.y, _invY, _lastY);
#endif
      // Every cell has at least one quad (an empty one shares the padding quad).
      const QuadRange range = _cellQuads[static_cast<std::ptrdiff_t>(cy) * _cellsX + cx];
      std::uint32_t q = range.begin;
      const std::uint32_t end = range.begin + range.count;
      do {
        const CellQuad& quad = _quads[q];
#if defined(__SSE2__)
        const __m128 hit = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(query._minX, _mm_load_ps(quad.maxX)),
                                                 _mm_cmple_ps(_mm_load_ps(quad.minX), query._maxX)),
                                      _mm_and_ps(_mm_cmple_ps(query._minY, _mm_load_ps(quad.maxY)),
                                                 _mm_cmple_ps(_mm_load_ps(quad.minY), query._maxY)));
        quads(q, static_cast<unsigned>(_mm_movemask_ps(hit)));
#else
        quads(q, OverlapMask4(query._min, query._max, quad.minX, quad.minY, quad.maxX, quad.maxY));
#endif
      } while (++q != end);
    }

   private:
    friend class GridBroadphase;
    bool _oneCell = false;  //!< the grid was built with a margin and holds items
    float _margin = 0.0f;
    Vector2 _origin;
    float _invX = 0.0f;
    float _invY = 0.0f;
    float _lastX = 0.0f;  //!< the last cell's index per axis
    float _lastY = 0.0f;
#if defined(__SSE2__)
    __m128 _margin4 = _mm_setzero_ps();  //!< lanes 2 and 3; infinity in 0 and 1
    __m128 _origin4 = _mm_setzero_ps();  //!< the per-axis values in lanes 0 and 1
    __m128 _inv4 = _mm_setzero_ps();
    __m128 _last4 = _mm_setzero_ps();
#endif
    std::ptrdiff_t _cellsX = 0;
    const QuadRange* _cellQuads = nullptr;
    const CellQuad* _quads = nullptr;
  };
  SmallBoxTester SmallBoxes() const {
    SmallBoxTester t;
    if (_cellsX != 0 && _margin > 0.0f) {
      t._oneCell = true;
      t._margin = _margin;
      t._origin = _origin;
      t._invX = _invX;
      t._invY = _invY;
      t._lastX = static_cast<float>(_cellsX - 1);
      t._lastY = static_cast<float>(_cellsY - 1);
#if defined(__SSE2__)
      const float inf = std::numeric_limits<float>::infinity();
      t._margin4 = _mm_setr_ps(inf, inf, _margin, _margin);
      t._origin4 = _mm_setr_ps(_origin.x, _origin.y, 0.0f, 0.0f);
      t._inv4 = _mm_setr_ps(_invX, _invY, 0.0f, 0.0f);
      t._last4 = _mm_setr_ps(t._lastX, t._lastY, 0.0f, 0.0f);
#endif
      t._cellsX = _cellsX;
      t._cellQuads = _cellQuads.data();
      t._quads = _quads.data();
    }
    return t;
  }

  // QuerySmall for boxes 0..count-1 at once (box(i) gives each): quads(i, quad, hits) and
  // large(i) as SmallBoxTester gives them.
  template <class Box, class Quads, class Large>
  void TestSmallBoxes(std::size_t count, Box&& box, Quads&& quads, Large&& large) const {
    const SmallBoxTester test = SmallBoxes();
    for (std::size_t i = 0; i < count; ++i) {
      test(
          SmallBox(box(i)), [&](std::uint32_t quad, unsigned hits) { quads(i, quad, hits); }, [&] { large(i); });
    }
  }
  // The most quads a cell has in the last Build (at least 1): quads calls per box at most.
  std::uint32_t MaxQuadsPerCell() const { return _maxQuadsPerCell; }
  // The items behind the bits of one quad whose masks accept `categoryBits`: f(index).
  template <class F>
  void ForEachQuadHit(std::uint32_t quad, unsigned hits, std::uint32_t categoryBits, F&& f) const {
    while (hits != 0) {
      const std::size_t slot = quad * 4u + static_cast<unsigned>(__builtin_ctz(hits));
      hits &= hits - 1;
      if ((_quadMaskBits[slot] & categoryBits) != 0) f(_quadIndex[slot]);
    }
  }

  // Per quad slot (quad * 4 + bit) of the last Build: the item's index and mask.
  const std::uint32_t* QuadIndex() const { return _quadIndex.data(); }
  const std::uint32_t* QuadMaskBits() const { return _quadMaskBits.data(); }

  int CellsX() const { return _cellsX; }
  int CellsY() const { return _cellsY; }

 private:
  struct CellRange {
    int x0, y0, x1, y1;
  };
  // An item's copy in one cell: everything the pair loop reads, side by side.
  struct CellItem {
    float minX, minY, maxX, maxY;
    std::uint32_t index;
    std::uint32_t categoryBits;
    std::uint32_t maskBits;
    std::int16_t x0, y0;  //!< the item's first cell (margin included), for the shared-cell rule
    std::uint8_t hasBody;
  };

  // The items of one cell in fours, bounds side by side (64 bytes); a short last quad
  // is padded with NaN bounds. Every empty cell shares quad 0, all padding, so that nearly
  // every cell has exactly one quad and the loop over them is predictable.
  struct alignas(16) CellQuad {
    float minX[4], minY[4], maxX[4], maxY[4];
  };
  struct QuadRange {
    std::uint32_t begin, count;
  };

  void BuildQuads();

  // Clamped without branches (min and max instructions): cells are looked up for every
  // body every step. The max takes NaN to 0. `last` is the last cell's index as a float.
  static int CellOf(float offset, float inv, float last) {
#if defined(__SSE2__)
    // The compiler keeps a branch for the max (it guards the sign of zero, which the
    // conversion to int drops anyway); the instructions give the same values.
    const __m128 c = _mm_max_ss(_mm_set_ss(offset * inv), _mm_setzero_ps());
    return _mm_cvttss_si32(_mm_min_ss(_mm_set_ss(last), c));
#else
    const float c = std::max(0.0f, offset * inv);
    return static_cast<int>(std::min(c, last));
#endif
  }
  static int CellOf(float offset, float inv, int count) { return CellOf(offset, inv, static_cast<float>(count - 1)); }

  float _cellSize;
  float _margin = 0.0f;
  Vector2 _origin;  //!< lower corner of the grid
  float _invX = 0.0f;
  float _invY = 0.0f;
  int _cellsX = 0;
  int _cellsY = 0;
  std::vector<CellRange> _ranges;
  std::vector<std::uint32_t> _cellStart;   //!< items of cell c are [_cellStart[c], _cellStart[c + 1])
  std::vector<std::uint32_t> _cellCursor;  //!< fill position per cell while building
  std::vector<CellItem> _cellItems;        //!< grouped by cell, ascending index within a cell
  // For QuerySmall, built only with a margin: cell c's items are quads
  // [begin, begin + count) of _cellQuads[c]; item slot q * 4 + k has its index and mask here.
  std::vector<QuadRange> _cellQuads;
  std::vector<CellQuad> _quads;
  std::vector<std::uint32_t> _quadIndex;
  std::vector<std::uint32_t> _quadMaskBits;
  std::uint32_t _maxQuadsPerCell = 1;
};

}  // namespace engine
