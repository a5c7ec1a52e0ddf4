/*
 * Drives SortedListMerge with batches of sorted key changes and compares the resulting list with
 * one built by a std::set. Merge finds the position of each changed key with FirstNotBelow, plans
 * the new layout, shifts the surviving blocks and fills in the arrivals. Fixed cases cover the
 * edges, and a long random run feeds each result into the next batch. FirstNotBelow is also
 * checked alone against std::lower_bound.
 */
#include "engine/physics/SortedListMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace engine {
namespace {

// With arriving set the key is in the list afterwards, whether or not it was before; without it
// the key is absent afterwards.
struct Changed {
  std::uint32_t key;
  bool arriving;
};

// The merge as the physics world drives it: every changed key leaves, the arriving ones come
// back in order. `changed` is in ascending key order.
std::vector<std::uint32_t> Merge(SortedListMerge& merge, std::vector<std::uint32_t> list,
                                 const std::vector<Changed>& changed) {
  const std::size_t count = list.size();
  merge.Begin();
  std::size_t from = 0;
  for (const Changed& c : changed) {
    // The test for at < count comes first because a key above the whole list yields at == count:
    // key 9 in {4, 6, 8} gives 3, and list[3] must not be read.
    const std::size_t at = FirstNotBelow(from, count, c.key, [&list](std::size_t i) { return list[i]; });
    merge.Add({at, at < count && list[at] == c.key, c.arriving});
    // Keys ascend, so the next one cannot belong before this position.
    from = at;
  }
  const std::size_t size = merge.Plan(count);
  // The buffer must hold both the old and the new contents while blocks move. Shrinking to size
  // here would cut off elements still to be shifted; growing comes before data() because it may
  // reallocate.
  list.resize(std::max(size, count));
  std::uint32_t* data = list.data();
  merge.ApplyShifts([data](std::size_t src, std::size_t to, std::size_t n) { MoveBlock(data, src, to, n); });
  std::size_t j = 0;
  for (const Changed& c : changed) {
    // Slots are counted by arrivals only, so j stands still on departures.
    if (c.arriving) data[merge.ArrivalSlots()[j++]] = c.key;
  }
  list.resize(size);
  return list;
}

// The set keeps keys sorted and unique, so a listed key that arrives stays once and erasing an
// unlisted one changes nothing.
std::vector<std::uint32_t> Expected(const std::vector<std::uint32_t>& list, const std::vector<Changed>& changed) {
  std::set<std::uint32_t> keys(list.begin(), list.end());
  for (const Changed& c : changed) {
    if (c.arriving) {
      keys.insert(c.key);
    } else {
      keys.erase(c.key);
    }
  }
  return {keys.begin(), keys.end()};
}

TEST(SortedListMergeTest, NamedBatchesLeaveTheListAsTakingOutAndPuttingBackWould) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> list;
    std::vector<Changed> changed;
  };
  const std::vector<Case> cases = {
      {"into an empty list", {}, {{2, true}, {5, true}}},
      {"everything leaves", {1, 2, 3}, {{1, false}, {2, false}, {3, false}}},
      {"one arrives in front", {4, 6, 8}, {{1, true}}},
      {"one arrives at the end", {4, 6, 8}, {{9, true}}},
      {"a listed key stays (leaves and comes back)", {4, 6, 8}, {{6, true}}},
      {"a key neither listed nor arriving", {4, 6, 8}, {{5, false}}},
      {"as many rented as returned", {1, 3, 5, 7, 9}, {{2, true}, {3, false}, {6, true}, {9, false}}},
      {"departures below, arrivals above", {1, 2, 3, 10}, {{1, false}, {2, false}, {11, true}, {12, true}}},
      {"arrivals below, departures above", {5, 6, 7, 8}, {{1, true}, {2, true}, {7, false}, {8, false}}},
  };
  // One merge serves all cases, so state left over from an earlier batch would show up in a later
  // one.
  SortedListMerge merge;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Merge(merge, c.list, c.changed), Expected(c.list, c.changed));
  }
}

TEST(SortedListMergeTest, RandomBatchesMatchASetOnEveryStep) {
  // The fixed seed makes a failing step repeatable.
  std::mt19937 random(7);
  SortedListMerge merge;
  std::vector<std::uint32_t> list;
  for (int step = 0; step < 500; ++step) {
    // A batch touches up to a fifth of the key space, keys listed or not, in ascending order.
    std::vector<Changed> changed;
    std::bernoulli_distribution touched(std::uniform_real_distribution<double>(0.0, 0.2)(random));
    std::bernoulli_distribution arriving(0.5);
    for (std::uint32_t key = 0; key < 300; ++key) {
      if (touched(random)) changed.push_back({key, arriving(random)});
    }
    const std::vector<std::uint32_t> expected = Expected(list, changed);
    list = Merge(merge, list, changed);
    // Later steps build on this list, so the run stops at the first mismatch.
    ASSERT_EQ(list, expected) << "step " << step;
  }
}

TEST(SortedListMergeTest, FirstNotBelowFindsTheInsertionPointInAnyRange) {
  // The repeated 4 checks that the first equal key is found: key 4 gives 1 from the start, but 2
  // when the search begins at 2.
  const std::vector<std::uint32_t> keys = {2, 4, 4, 7, 9};
  const auto at = [&keys](std::size_t i) { return keys[i]; };
  for (std::uint32_t key = 0; key <= 10; ++key) {
    // from == size is an empty range, whose answer is size itself.
    for (std::size_t from = 0; from <= keys.size(); ++from) {
      const auto expected = std::lower_bound(keys.begin() + static_cast<std::ptrdiff_t>(from), keys.end(), key);
      EXPECT_EQ(FirstNotBelow(from, keys.size(), key, at), static_cast<std::size_t>(expected - keys.begin()))
          << "key " << key << " from " << from;
    }
  }
}

}  // namespace
}  // namespace engine
