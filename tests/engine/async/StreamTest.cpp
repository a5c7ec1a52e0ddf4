/*
 * Checks the push streams: subjects that pass values to subscribers, the Where and First operators
 * built on them, and the Disposable handles that end a subscription. The emphasis is on lifetime
 * and re-entrance, as callbacks dispose subscriptions, subscribe, emit again or destroy the
 * subject while a value is being delivered. Delivery happens inside OnNext, so the tests need no
 * engine and compare results right after each call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CompositeDisposable.h"
#include "engine/async/Disposable.h"
#include "engine/async/Observable.h"
#include "engine/async/Subject.h"
#include "engine/async/Unit.h"

using namespace engine;

namespace {

TEST(StreamTest, SubscribersGetValuesInSubscriptionOrderUntilDisposed) {
  Subject<int> subject;
  std::vector<std::string> seen;
  Disposable a = subject.Subscribe([&](const int& v) { seen.push_back("a" + std::to_string(v)); });
  // The returned handle is dropped, yet b keeps getting values: letting go of a Disposable does
  // not end the subscription, calling Dispose does.
  subject.Subscribe([&](const int& v) { seen.push_back("b" + std::to_string(v)); });
  subject.OnNext(1);
  a.Dispose();
  EXPECT_TRUE(a.IsDisposed());
  subject.OnNext(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(StreamTest, CompletedSubjectIgnoresValuesAndTellsLateSubscribers) {
  Subject<int> subject;
  int completions = 0;
  int values = 0;
  subject.Subscribe([&](const int&) { ++values; }, [&] { ++completions; });
  subject.OnCompleted();
  subject.OnNext(1);
  // Subscribing after completion calls the completion callback at once and returns a handle that
  // is already disposed. That makes the second of the two completions; the first came from
  // OnCompleted.
  Disposable late = subject.Subscribe([&](const int&) { ++values; }, [&] { ++completions; });
  EXPECT_EQ(values, 0);
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(late.IsDisposed());
  EXPECT_TRUE(subject.IsCompleted());
  EXPECT_FALSE(subject.HasObservers());
}

TEST(StreamTest, WhereFiltersAndFirstTakesOneThenEnds) {
  Subject<int> subject;
  std::vector<int> evens;
  std::vector<int> firstBig;
  bool firstEnded = false;
  subject.Where([](const int& v) { return v % 2 == 0; }).Subscribe([&](const int& v) { evens.push_back(v); });
  // 1 and 2 fail the filter, 3 passes and ends the stream, so 4 and 5 are not taken although they
  // pass the filter too.
  subject.Where([](const int& v) { return v > 2; })
      .First()
      .Subscribe([&](const int& v) { firstBig.push_back(v); }, [&] { firstEnded = true; });
  for (int v : {1, 2, 3, 4, 5}) subject.OnNext(v);
  EXPECT_EQ(evens, (std::vector<int>{2, 4}));
  EXPECT_EQ(firstBig, (std::vector<int>{3}));
  EXPECT_TRUE(firstEnded);
}

TEST(StreamTest, FirstDropsItsUpstreamSubscription) {
  Subject<Unit> subject;
  int count = 0;
  subject.First().Subscribe([&](const Unit&) { ++count; });
  EXPECT_TRUE(subject.HasObservers());
  subject.OnNext(Unit{});
  // First has to leave the subject as soon as it has its value, or finished subscriptions would
  // pile up on a long-lived subject.
  EXPECT_FALSE(subject.HasObservers());
  subject.OnNext(Unit{});
  EXPECT_EQ(count, 1);
}

TEST(StreamTest, FirstDisposedBeforeAValueGetsNothing) {
  Subject<int> subject;
  int count = 0;
  Disposable d = subject.First().Subscribe([&](const int&) { ++count; });
  d.Dispose();
  subject.OnNext(1);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(subject.HasObservers());
}

TEST(StreamTest, SubscriberMayDisposeItselfAndOthersDuringEmission) {
  Subject<int> subject;
  std::vector<std::string> seen;
  // Both handles are declared ahead because the first callback captures them by reference and uses
  // them after they are assigned.
  Disposable self;
  Disposable later;
  self = subject.Subscribe([&](const int& v) {
    seen.push_back("self" + std::to_string(v));
    self.Dispose();
    // The later subscriber has not had its turn for this value yet, so disposing it here keeps
    // even the current value from it.
    later.Dispose();
  });
  later = subject.Subscribe([&](const int& v) { seen.push_back("later" + std::to_string(v)); });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"self1"}));
  EXPECT_FALSE(subject.HasObservers());
}

TEST(StreamTest, SubscriptionAddedDuringEmissionGetsOnlyLaterValues) {
  Subject<int> subject;
  std::vector<int> added;
  bool subscribed = false;
  subject.Subscribe([&](const int&) {
    // Without this check the second value would add yet another subscriber. The one added during
    // value 1 does not get 1 and starts with 2.
    if (subscribed) return;
    subscribed = true;
    subject.Subscribe([&](const int& v) { added.push_back(v); });
  });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(added, (std::vector<int>{2}));
}

TEST(StreamTest, ReentrantEmissionReachesEveryone) {
  Subject<int> subject;
  std::vector<int> seen;
  subject.Subscribe([&](const int& v) {
    // The inner OnNext delivers 2 to all subscribers before the outer call moves on, so the second
    // subscriber sees 2 ahead of 1.
    if (v == 1) subject.OnNext(2);
  });
  subject.Subscribe([&](const int& v) { seen.push_back(v); });
  subject.OnNext(1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST(StreamTest, DisposedSubscriberReleasesItsCallback) {
  Subject<int> subject;
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  Disposable d = subject.Subscribe([captured](const int& v) { *captured = v; });
  captured.reset();
  EXPECT_FALSE(watch.expired());
  // After the reset the callback holds the last reference. Dispose must destroy the callback
  // itself, even though the subject and the handle both live on.
  d.Dispose();
  EXPECT_TRUE(watch.expired());
}

TEST(StreamTest, SubjectDestroyedDuringItsOwnEmissionIsSafe) {
  auto subject = std::make_unique<Subject<int>>();
  int after = 0;
  // Destroys the subject from inside its own OnNext. The delivery must not depend on the subject
  // any more, and the second subscriber still gets the value.
  subject->Subscribe([&](const int&) { subject.reset(); });
  subject->Subscribe([&](const int&) { ++after; });
  subject->OnNext(1);
  EXPECT_EQ(subject, nullptr);
  EXPECT_EQ(after, 1);
}

TEST(StreamTest, ObservableOfADeadSubjectSubscribesToNothing) {
  Observable<int> stream;
  {
    Subject<int> subject;
    // The stream outlives its subject, so it has to notice that the subject is gone; subscribing
    // then gives a handle that is already disposed.
    stream = subject.AsObservable();
  }
  Disposable d = stream.Subscribe([](const int&) {});
  EXPECT_TRUE(d.IsDisposed());
}

TEST(StreamTest, CompositeDisposesAllAndLaterAdditions) {
  Subject<int> subject;
  CompositeDisposable bag;
  int count = 0;
  subject.Subscribe([&](const int&) { ++count; }).AddTo(bag);
  subject.Subscribe([&](const int&) { ++count; }).AddTo(bag);
  EXPECT_EQ(bag.Count(), 2u);
  bag.Dispose();
  subject.OnNext(1);
  EXPECT_EQ(count, 0);
  bool disposedLate = false;
  // A disposed bag disposes what it is given at once instead of storing it, so a late addition
  // cannot leak.
  bag.Add(Disposable::Create([&] { disposedLate = true; }));
  EXPECT_TRUE(disposedLate);
  EXPECT_TRUE(bag.IsDisposed());
}

TEST(StreamTest, DisposeRunsOnceEvenWhenCalledFromItsOwnAction) {
  int runs = 0;
  Disposable d;
  d = Disposable::Create([&] {
    ++runs;
    // This call comes while the action is still running, so the handle must count as disposed
    // before the action starts, or it would recurse. Copies share that state, which is why the
    // calls on copy and d together run the action once.
    d.Dispose();
  });
  Disposable copy = d;
  copy.Dispose();
  d.Dispose();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(d.IsDisposed());
}

}  // namespace
