/*
 * Drives the record of touching id pairs through its cycle of BeginStep, Add and EndStep. EndStep
 * writes out the pairs that were not touching in the step before, so the set has to live across
 * steps. A pair becomes one key whatever the order of its ids, and keys compare by the higher id
 * first; both the began list and Touching keep that order.
 */
#include "engine/physics/ContactSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
  // With equal higher ids, the lower id decides.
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
  EXPECT_TRUE(began.empty());
  EXPECT_TRUE(set.IsTouching(1, 2));

  // A step without Add ends the contact: a pair has to be added in every step in which it still
  // touches.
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
  // (5, 7) is missing because it touched in the step before, though it was added as (7, 5) now.
  // Together with the three new pairs it makes the 4 in Touching; the repeated (3, 9) counts once.
  EXPECT_EQ(began, (Keys{ContactSet::MakeKey(2, 4), ContactSet::MakeKey(2, 8), ContactSet::MakeKey(3, 9)}));
  EXPECT_TRUE(std::is_sorted(set.Touching().begin(), set.Touching().end()));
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
  // Marks where the next run starts, so the second sort leaves the first three keys alone. All
  // keys with higher id 7 precede those with 9, which keeps the two runs in order as a whole.
  const std::size_t run = set.PendingCount();
  set.Add(9, 8);
  set.Add(9, 4);
  set.SortPendingFrom(run);
  // The merged list has to be sorted already. Its keys have higher id 8, so they belong between
  // the two runs.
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
  set.MarkRestarted(3, 1);
  set.EndStep(began);
  // Both pairs touched in the last step, but only the marked one begins again; (1, 2) stays
  // silent.
  EXPECT_EQ(began, Keys{ContactSet::MakeKey(1, 3)});

  set.BeginStep();
  set.Add(1, 2);
  set.Add(1, 3);
  set.EndStep(began);
  EXPECT_TRUE(began.empty()) << "the restart mark lasts one step only";
}

}  // namespace
}  // namespace engine
