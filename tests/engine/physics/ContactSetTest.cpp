/*
 * Checks the set of touching id pairs that ContactSet carries from one step to the next. Each step
 * runs BeginStep, then the additions, then EndStep, which makes the pairs added the new set and
 * reports those the previous step lacked, in key order. Pairs can arrive one by one, as sorted
 * runs, through a merge or as a sorted list handed to EndStep, and the tests expect the same
 * sorted, duplicate-free result each time. The last part compares that result with one built from
 * standard algorithms.
 */
#include "engine/physics/ContactSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "support/ParamName.h"

namespace engine {
namespace {

using Keys = std::vector<ContactSet::Key>;

TEST(ContactSet, KeyOrdersIdsAndSplitsBack) {
  const ContactSet::Key k = ContactSet::MakeKey(9, 4);
  EXPECT_EQ(k, ContactSet::MakeKey(4, 9));
  EXPECT_EQ(ContactSet::LowId(k), 4u);
  EXPECT_EQ(ContactSet::HighId(k), 9u);
  // Ordered by the higher id first.
  EXPECT_LT(ContactSet::MakeKey(2, 3), ContactSet::MakeKey(1, 1000));
  // With equal higher ids the lower one decides.
  EXPECT_LT(ContactSet::MakeKey(1, 5), ContactSet::MakeKey(2, 5));
}

TEST(ContactSet, BeginsOnceAndAgainAfterSeparation) {
  ContactSet set;
  Keys began;
  set.BeginStep();
  set.Add(1, 2);
  set.EndStep(began);
  EXPECT_EQ(began, Keys{ContactSet::MakeKey(1, 2)});

  set.BeginStep();
  set.Add(2, 1);  // same pair, either order
  set.EndStep(began);
  // The list still held the pair from the first step, so being empty now also shows that EndStep
  // replaces its contents rather than appending.
  EXPECT_TRUE(began.empty());
  EXPECT_TRUE(set.IsTouching(1, 2));

  // A step without additions means nothing touches any more; the pair is forgotten and may begin
  // again later.
  set.BeginStep();
  set.EndStep(began);
  EXPECT_TRUE(began.empty());
  EXPECT_FALSE(set.IsTouching(1, 2));

  set.BeginStep();
  set.Add(1, 2);
  set.EndStep(began);
  EXPECT_EQ(began, Keys{ContactSet::MakeKey(1, 2)});
}

TEST(ContactSet, BeganComeOutSortedWhateverTheInsertionOrder) {
  ContactSet set;
  Keys began;
  set.BeginStep();
  set.Add(5, 7);
  set.EndStep(began);

  set.BeginStep();
  set.Add(9, 3);
  set.Add(7, 5);
  set.Add(2, 8);
  set.Add(3, 9);  // a duplicate is harmless
  set.Add(2, 4);
  set.EndStep(began);
  EXPECT_EQ(began, (Keys{ContactSet::MakeKey(2, 4), ContactSet::MakeKey(2, 8), ContactSet::MakeKey(3, 9)}));
  EXPECT_TRUE(std::is_sorted(set.Touching().begin(), set.Touching().end()));
  // Five additions with one duplicate leave four pairs. The pair of 5 and 7 is among them but did
  // not begin, as it touched in the step before.
  EXPECT_EQ(set.Touching().size(), 4u);
}

TEST(ContactSet, SortedRunsAndMergesKeepTheSetSorted) {
  ContactSet set;
  Keys began;
  set.BeginStep();
  set.Add(7, 3);
  set.Add(7, 1);
  set.Add(7, 2);
  set.SortPendingFrom(0);
  // Marks where the second run starts, so that the next sort leaves the first one alone. All keys
  // of the second run have 9 as higher id and so follow those with 7; the merged ones with 8 fall
  // in between.
  const std::size_t run = set.PendingCount();
  set.Add(9, 8);
  set.Add(9, 4);
  set.SortPendingFrom(run);
  set.MergeSorted(Keys{ContactSet::MakeKey(5, 8), ContactSet::MakeKey(8, 6)});
  set.EndStep(began);
  EXPECT_EQ(began, (Keys{ContactSet::MakeKey(1, 7), ContactSet::MakeKey(2, 7), ContactSet::MakeKey(3, 7),
                         ContactSet::MakeKey(5, 8), ContactSet::MakeKey(6, 8), ContactSet::MakeKey(4, 9),
                         ContactSet::MakeKey(8, 9)}));
}

TEST(ContactSet, RestartedPairBeginsEvenIfItTouchedLastStep) {
  ContactSet set;
  Keys began;
  set.BeginStep();
  set.Add(1, 2);
  set.Add(1, 3);
  set.EndStep(began);

  set.BeginStep();
  set.Add(1, 2);
  set.Add(3, 1);
  // Only the marked pair begins again, in whichever order its ids are given; the pair of 1 and 2
  // also touched last step and stays silent.
  set.MarkRestarted(3, 1);
  set.EndStep(began);
  EXPECT_EQ(began, Keys{ContactSet::MakeKey(1, 3)});

  set.BeginStep();
  set.Add(1, 2);
  set.Add(1, 3);
  set.EndStep(began);
  EXPECT_TRUE(began.empty()) << "the restart mark lasts one step only";
}

// A step's own pairs (in the order found), a sorted run added at the end of the step, and
// the last step's set: the new set is their union and the began pairs those the last step
// lacked, whatever the overlaps between the three.
// Each pair is (n, 0), written as n.
using Ids = std::vector<std::uint32_t>;
// The ids in last must be ascending and unique too, since the test compares them with the set as
// they stand.
struct EndStepCase {
  const char* name;
  Ids last;   //!< the set left by the step before
  Ids found;  //!< added one by one
  Ids added;  //!< ascending, given to EndStep
};

// Keeps the order and any duplicates. With 0 as the lower id throughout, keys sort just as the
// numbers do.
Keys KeysOf(const Ids& ids) {
  Keys keys;
  for (const std::uint32_t n : ids) keys.push_back(ContactSet::MakeKey(n, 0));
  return keys;
}

// In the out of order case the union is 2, 10, 15, 20, 30, and since 2 and 30 touched before, 10,
// 15 and 20 begin.
const EndStepCase kEndStepCases[] = {
    {"nothing", {}, {}, {}},
    {"only added keys", {}, {}, {3, 7, 9}},
    {"added keys before, between and after the found ones", {4, 9}, {2, 4, 6, 8}, {1, 5, 9, 12}},
    {"added keys equal to found ones", {5}, {1, 5, 7}, {1, 5, 6, 7}},
    {"found out of order, with a duplicate", {2, 30}, {30, 10, 2, 20, 10}, {15}},
    {"everything touched already", {1, 2, 3, 4}, {1, 3}, {2, 4}},
    {"the last step ends higher", {1, 50, 60}, {2, 3}, {4}},
    {"the last step starts lower", {1, 2}, {7, 8}, {9}},
};

class ContactSetEndStep : public ::testing::TestWithParam<EndStepCase> {};

TEST_P(ContactSetEndStep, UnionBeginsWhatTheLastStepLacked) {
  const EndStepCase& c = GetParam();
  ContactSet set;
  Keys began;
  const Keys last = KeysOf(c.last);
  const Keys added = KeysOf(c.added);
  set.BeginStep();
  for (const std::uint32_t n : c.last) set.Add(0, n);
  set.EndStep(began);
  // Stops here if the starting set is wrong, as the checks below would then mean nothing.
  ASSERT_EQ(set.Touching(), last);

  set.BeginStep();
  for (const std::uint32_t n : c.found) set.Add(n, 0);
  set.EndStep(added, began);

  Keys all = KeysOf(c.found);
  all.insert(all.end(), added.begin(), added.end());
  // Both unique and set_difference rely on sorted input, so the sort has to come first.
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  Keys expectedBegan;
  std::set_difference(all.begin(), all.end(), last.begin(), last.end(), std::back_inserter(expectedBegan));
  EXPECT_EQ(set.Touching(), all);
  EXPECT_EQ(began, expectedBegan);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactSetEndStep, ::testing::ValuesIn(kEndStepCases), testing_support::ByName());

}  // namespace
}  // namespace engine
