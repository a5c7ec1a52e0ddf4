/*
 * Checks how subscriptions are tied to the lifetime of a component. AddTo disposes a subscription
 * when its component is destroyed, and OnDestroyAsObservable turns the same moment into a stream.
 * Destroy only marks the object, so the tests step the engine once before they expect an effect.
 */
#include <gtest/gtest.h>

#include "engine/async/Disposable.h"
#include "engine/async/OnDestroyAsObservable.h"
#include "engine/async/Subject.h"
#include "engine/async/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ComponentStreamTest : public ::testing::Test {
 protected:
  // Declared first, so the engine exists before the object is created in it and is destroyed after
  // the other members.
  Engine engine;
  GameObject* object = GameObject::Create("Owner");
  Component& owner = object->AddComponent<Component>();
};

TEST_F(ComponentStreamTest, AddToDisposesWhenTheObjectIsDestroyed) {
  Subject<int> subject;
  int count = 0;
  subject.Subscribe([&](const int&) { ++count; }).AddTo(owner);
  subject.OnNext(1);
  engine::Destroy(object);
  subject.OnNext(2);  // destruction waits for the Destroy phase
  engine.Step(kFrame);
  subject.OnNext(3);
  // Values 1 and 2 were received; 3 came after the step that carried out the destruction.
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(subject.HasObservers());
}

TEST_F(ComponentStreamTest, AddToFollowsTheComponentNotItsSiblings) {
  Component& other = object->AddComponent<Component>();
  Subject<int> subject;
  int ownerCount = 0;
  int otherCount = 0;
  subject.Subscribe([&](const int&) { ++ownerCount; }).AddTo(owner);
  subject.Subscribe([&](const int&) { ++otherCount; }).AddTo(other);
  // Destroys one component and leaves its object alive, so just the subscription tied to that
  // component may end.
  engine::Destroy(&other);
  engine.Step(kFrame);
  subject.OnNext(1);
  EXPECT_EQ(ownerCount, 1);
  EXPECT_EQ(otherCount, 0);
}

TEST_F(ComponentStreamTest, AddToThenAnEarlyDisposeLeavesNoDestroyCallbackBehind) {
  Subject<int> subject;
  // An early Dispose must also take its callback off the owner. Otherwise a long-lived component
  // would collect one dead callback per subscription.
  for (int i = 0; i < 3; ++i) subject.Subscribe([](const int&) {}).AddTo(owner).Dispose();
  EXPECT_EQ(owner.DestroyCallbackCount(), 0u);
  EXPECT_FALSE(subject.HasObservers());
  Disposable kept = subject.Subscribe([](const int&) {});
  kept.AddTo(owner);
  EXPECT_EQ(owner.DestroyCallbackCount(), 1u);
  engine::Destroy(object);
  engine.Step(kFrame);
  // `kept` itself reports the disposal, so the handle shares its state with what AddTo stored on
  // the owner.
  EXPECT_TRUE(kept.IsDisposed());
  EXPECT_FALSE(subject.HasObservers());
}

TEST_F(ComponentStreamTest, AddToAnObjectThatNeverWokeStillDisposes) {
  GameObject* sleeping = GameObject::Create("Sleeping");
  // Made inactive before the component is added, so the component never wakes. The clean-up must
  // not depend on it having done so.
  sleeping->SetActive(false);
  Component& idle = sleeping->AddComponent<Component>();
  Subject<int> subject;
  int count = 0;
  subject.Subscribe([&](const int&) { ++count; }).AddTo(idle);
  engine::Destroy(sleeping);
  engine.Step(kFrame);
  subject.OnNext(1);
  EXPECT_EQ(count, 0);
}

TEST_F(ComponentStreamTest, OnDestroyEmitsOnceThenEnds) {
  int emitted = 0;
  int ended = 0;
  OnDestroyAsObservable(owner).Subscribe([&](const Unit&) { ++emitted; }, [&] { ++ended; });
  engine.Step(kFrame);
  EXPECT_EQ(emitted, 0);
  engine::Destroy(object);
  engine.Step(kFrame);
  // The extra step would reveal a second emission.
  engine.Step(kFrame);
  EXPECT_EQ(emitted, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(ComponentStreamTest, OnDestroyDisposedEarlyGetsNothing) {
  int emitted = 0;
  Disposable d = OnDestroyAsObservable(owner).Subscribe([&](const Unit&) { ++emitted; });
  d.Dispose();
  engine::Destroy(object);
  engine.Step(kFrame);
  EXPECT_EQ(emitted, 0);
}

TEST_F(ComponentStreamTest, OnDestroyOfAGoneComponentEmitsAtOnce) {
  // The stream is taken while the component is alive, because `owner` must not be used once it is
  // destroyed. Subscribing afterwards emits at once, without waiting for a step.
  auto stream = OnDestroyAsObservable(owner);
  engine::Destroy(object);
  engine.Step(kFrame);
  int emitted = 0;
  stream.Subscribe([&](const Unit&) { ++emitted; });
  EXPECT_EQ(emitted, 1);
}

TEST_F(ComponentStreamTest, DestroyStreamCanEndOtherSubscriptions) {
  Subject<int> clicks;
  int count = 0;
  Disposable click = clicks.Subscribe([&](const int&) { ++count; });
  // The handle is captured by value, and disposing that copy ends the same subscription.
  OnDestroyAsObservable(owner).First().Subscribe([click](const Unit&) { click.Dispose(); });
  engine::Destroy(object);
  engine.Step(kFrame);
  clicks.OnNext(1);
  EXPECT_EQ(count, 0);
}

}  // namespace
