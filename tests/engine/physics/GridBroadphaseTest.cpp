/*
 * Checks that the uniform grid finds the same overlapping boxes as a test of every pair. Build
 * sorts a list of items into cells; ForEachPair then reports overlapping items, while Query and
 * QuerySmall report the items that a given box overlaps. Results are indices into the built list,
 * so the order of the boxes matters to the expected values. Build can be called again on the same
 * grid and replaces the earlier content.
 */
#include "engine/physics/GridBroadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine {
namespace {

using PairList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Gives all items the same layer bit, a full mask and a body, so the filter lets every pair
// through and only geometry decides.
std::vector<GridBroadphase::Item> Items(const std::vector<Bounds>& boxes) {
  std::vector<GridBroadphase::Item> items;
  for (const Bounds& b : boxes) items.push_back({b, 1u, 0xFFFFFFFFu, true});
  return items;
}

PairList GridPairs(GridBroadphase& grid, const std::vector<Bounds>& boxes) {
  // The item list is a temporary that is gone before ForEachPair runs, so the grid has to work
  // from what it took over during Build.
  grid.Build(Items(boxes));
  PairList out;
  grid.ForEachPair([&](std::uint32_t a, std::uint32_t b) { out.emplace_back(a, b); });
  return out;
}

PairList BruteForcePairs(const std::vector<Bounds>& boxes) {
  PairList out;
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
      const Vector2 amin = boxes[i].Min(), amax = boxes[i].Max(), bmin = boxes[j].Min(), bmax = boxes[j].Max();
      // Uses <= so that boxes sharing only an edge or a corner count as overlapping, which is the
      // rule the grid has to follow too.
      if (amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y) out.emplace_back(i, j);
    }
  }
  return out;
}

TEST(GridBroadphase, MatchesBruteForceOnRandomScene) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-2.7f, 2.7f), y(-4.8f, 4.8f), r(0.02f, 0.3f), w(0.1f, 3.0f);
  std::vector<Bounds> boxes;
  for (int i = 0; i < 300; ++i) boxes.push_back({{x(rng), y(rng)}, {r(rng), r(rng)}});
  // Half widths reach 3.0 with cells of 0.4, so one wall lies in many cells and could meet the
  // same partner in several of them.
  for (int i = 0; i < 20; ++i) boxes.push_back({{x(rng), y(rng)}, {w(rng), r(rng)}});  // long thin walls
  GridBroadphase grid(0.4f);
  PairList got = GridPairs(grid, boxes);
  for (const auto& [a, b] : got) EXPECT_LT(a, b);
  PairList sorted = got;
  std::sort(sorted.begin(), sorted.end());
  // In a sorted list duplicates are neighbours, so finding no equal neighbours proves that each
  // pair came out once.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a pair was reported twice";
  EXPECT_EQ(sorted, BruteForcePairs(boxes));
  // With a single cell the grid would be a brute force test itself and the comparison would show
  // little.
  EXPECT_GT(grid.CellsX() * grid.CellsY(), 1);
}

TEST(GridBroadphase, TouchingBoxesAcrossCellBorderReportedOnce) {
  // Cell size 1 over [0, 4]: the two boxes meet exactly on the border x = 2.
  const std::vector<Bounds> boxes = {{{1.5f, 0.5f}, {0.5f, 0.5f}},
                                     {{2.5f, 0.5f}, {0.5f, 0.5f}},
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}},
                                     {{3.5f, 3.5f}, {0.5f, 0.5f}}};
  GridBroadphase grid(1.0f);
  const PairList got = GridPairs(grid, boxes);
  // Compared unsorted, so the order of the reports is fixed as well: boxes 0 and 2 meet at x = 1,
  // before 0 and 1 meet at x = 2.
  EXPECT_EQ(got, (PairList{{0, 2}, {0, 1}}));
}

TEST(GridBroadphase, StrayBoxCapsTheGrid) {
  // At cell size 0.5 the stray box at 1e6 would ask for about two million cells on each axis. The
  // cap limits that, and the close pair must still be found in the coarser grid.
  const std::vector<Bounds> boxes = {{{0, 0}, {0.1f, 0.1f}}, {{0.05f, 0}, {0.1f, 0.1f}}, {{1e6f, 1e6f}, {0.1f, 0.1f}}};
  GridBroadphase grid(0.5f);
  const PairList got = GridPairs(grid, boxes);
  EXPECT_LE(grid.CellsX(), GridBroadphase::kMaxCellsPerAxis);
  EXPECT_LE(grid.CellsY(), GridBroadphase::kMaxCellsPerAxis);
  EXPECT_EQ(got, (PairList{{0, 1}}));
}

TEST(GridBroadphase, EmptyAndSingle) {
  GridBroadphase grid;
  EXPECT_TRUE(GridPairs(grid, {}).empty());
  EXPECT_TRUE(GridPairs(grid, {{{0, 0}, {1, 1}}}).empty());
  // Degenerate boxes (zero size, all at one point) still pair.
  EXPECT_EQ(GridPairs(grid, {{{1, 1}, {0, 0}}, {{1, 1}, {0, 0}}}), (PairList{{0, 1}}));
}

TEST(GridBroadphase, FilterNeedsMatchingLayersAndABody) {
  const Bounds here{{0, 0}, {1, 1}};
  const std::vector<GridBroadphase::Item> items = {
      {here, 1u << 8, ~(1u << 8), true},    // a ball: not against balls
      {here, 1u << 8, ~(1u << 8), true},    // another ball
      {here, 1u << 0, 0xFFFFFFFFu, false},  // a wall without a body
      {here, 1u << 0, 0xFFFFFFFFu, false},  // another wall
  };
  GridBroadphase grid;
  grid.Build(items);
  PairList got;
  grid.ForEachPair([&](std::uint32_t a, std::uint32_t b) { got.emplace_back(a, b); });
  // The pair (0, 1) is dropped because each ball's mask excludes the other's layer, and (2, 3)
  // because neither wall has a body.
  EXPECT_EQ(got, (PairList{{0, 2}, {0, 3}, {1, 2}, {1, 3}}));
}

TEST(GridBroadphase, QueriesMatchBruteForceWithAndWithoutMargin) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-2.7f, 2.7f), y(-4.8f, 4.8f), r(0.05f, 0.4f), w(0.1f, 3.0f), q(0.01f, 0.15f);
  std::vector<Bounds> statics;
  for (int i = 0; i < 40; ++i) statics.push_back({{x(rng), y(rng)}, {r(rng), r(rng)}});
  for (int i = 0; i < 6; ++i) statics.push_back({{x(rng), y(rng)}, {w(rng), 0.1f}});
  const auto items = Items(statics);
  for (float margin : {0.0f, 0.15f}) {
    GridBroadphase grid(0.3f);
    grid.Build(items, margin);
    for (int n = 0; n < 300; ++n) {
      // Mostly small boxes (the fast path when a margin is set), some large ones.
      const Bounds query{{x(rng), y(rng)}, n % 10 == 0 ? Vector2{w(rng), r(rng)} : Vector2{q(rng), q(rng)}};
      std::vector<std::uint32_t> got, gotSmall, want;
      grid.Query(query, 1u, [&](std::uint32_t i) { got.push_back(i); });
      grid.QuerySmall(query, 1u, [&](std::uint32_t i) { gotSmall.push_back(i); });
      for (std::uint32_t i = 0; i < statics.size(); ++i) {
        const Vector2 a0 = query.Min(), a1 = query.Max(), b0 = statics[i].Min(), b1 = statics[i].Max();
        if (a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y) want.push_back(i);
      }
      // Items come out in the order the grid visits them, while want is ascending by construction.
      // The whole lists are compared, so an item reported twice would fail as well.
      std::sort(got.begin(), got.end());
      std::sort(gotSmall.begin(), gotSmall.end());
      ASSERT_EQ(got, want) << "margin " << margin << " query " << n;
      ASSERT_EQ(gotSmall, want) << "margin " << margin << " query " << n;
    }
    // Pairs among the items are unaffected by the margin.
    PairList pairs;
    grid.ForEachPair([&](std::uint32_t a, std::uint32_t b) { pairs.emplace_back(a, b); });
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, BruteForcePairs(statics)) << "margin " << margin;
  }
}

TEST(GridBroadphase, QueryRespectsTheMask) {
  // The query comes from layer 8, which item 0 masks out, so only item 1 answers. Neither item has
  // a body: queries do not ask for one.
  const std::vector<GridBroadphase::Item> items = {{{{0, 0}, {1, 1}}, 1u << 0, ~(1u << 8), false},
                                                   {{{0, 0}, {1, 1}}, 1u << 3, 0xFFFFFFFFu, false}};
  GridBroadphase grid;
  grid.Build(items, 0.15f);
  std::vector<std::uint32_t> got;
  grid.QuerySmall({{0, 0}, {0.1f, 0.1f}}, 1u << 8, [&](std::uint32_t i) { got.push_back(i); });
  EXPECT_EQ(got, std::vector<std::uint32_t>{1});
}

TEST(GridBroadphase, CrowdedCellSpillsIntoMoreQuads) {
  // Nine boxes on one spot share every cell they touch: three quads there, all nine found.
  const std::vector<Bounds> stacked(9, Bounds{{0, 0}, {0.05f, 0.05f}});
  const std::vector<Bounds> apart = {{{-2, -2}, {0.05f, 0.05f}}, {{2, 2}, {0.05f, 0.05f}}};
  std::vector<Bounds> all = stacked;
  all.insert(all.end(), apart.begin(), apart.end());
  GridBroadphase grid(0.3f);
  grid.Build(Items(all), 0.1f);
  // Nine boxes fill two quads of four and start a third.
  EXPECT_EQ(grid.MaxQuadsPerCell(), 3u);
  std::vector<std::uint32_t> got;
  grid.QuerySmall({{0.02f, 0.02f}, {0.1f, 0.1f}}, 1u, [&](std::uint32_t i) { got.push_back(i); });
  EXPECT_EQ(got, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The second Build holds only the two distant boxes, so the count has to fall back to 1 and not
  // keep the earlier maximum.
  grid.Build(Items(apart), 0.1f);
  EXPECT_EQ(grid.MaxQuadsPerCell(), 1u);
}

TEST(GridBroadphase, NonPositiveCellSizeRefused) {
  GridBroadphase grid(0.25f);
  grid.SetCellSize(0.0f);
  grid.SetCellSize(-1.0f);
  // Both refused values leave the size given to the constructor in place.
  EXPECT_EQ(grid.CellSize(), 0.25f);
}

}  // namespace
}  // namespace engine
