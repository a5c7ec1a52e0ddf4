/*
 * Checks deferred destruction: Destroy marks its target at once, and the Destroy phase of a later
 * Step carries it out, after Update and before Render. Probes append their callbacks to a shared
 * event list whose exact order is compared, and WeakRefs show when an object is really gone. Many
 * tests step once or clear the list first, so that creation events do not mix with those of the
 * destruction. Further tests cover handles whose slot is reused or whose engine has ended.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"

using namespace engine;
using core_test::Events;
using core_test::Probe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DestroyTest : public ::testing::Test {
 protected:
  // Declared before the engine and so destroyed after it: probes still alive at engine teardown
  // write their last callbacks here.
  Events events;
  Engine engine;
};

TEST_F(DestroyTest, DestroyIsDeferredToTheDestroyPhase) {
  GameObject* go = GameObject::Create("Go");
  go->AddComponent<Probe>(events, "g");
  WeakRef<GameObject> ref(go);
  engine.Step(kFrame);
  events.clear();
  // Physics comes before the Destroy phase and Render after it, so these two steps bracket the
  // moment of release: first "alive", then "gone".
  engine.AddFrameStep(FramePhase::Physics, [&] { events.push_back(ref.IsAlive() ? "alive" : "gone"); });
  engine.AddFrameStep(FramePhase::Render, [&] { events.push_back(ref.IsAlive() ? "alive" : "gone"); });
  Destroy(go);
  EXPECT_TRUE(ref.IsAlive());
  // Being marked and being released are separate states: the pointer can still be used here
  // although the object already counts as destroyed.
  EXPECT_TRUE(go->IsDestroyed());
  engine.Step(kFrame);
  // No Update once destruction is asked for; OnDisable then OnDestroy in the Destroy phase.
  EXPECT_EQ(events, (Events{"alive", "g.OnDisable", "g.OnDestroy", "gone"}));
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(DestroyTest, ChildrenGoWithTheirParentDisableBeforeDestroy) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->GetTransform());
  GameObject* grandchild = GameObject::Create("Grandchild", child->GetTransform());
  root->AddComponent<Probe>(events, "r");
  child->AddComponent<Probe>(events, "c");
  grandchild->AddComponent<Probe>(events, "g");
  WeakRef<GameObject> childRef(child);
  WeakRef<GameObject> grandRef(grandchild);
  events.clear();
  Destroy(root);
  engine.Step(kFrame);
  // The whole subtree is disabled, parent first, before the first OnDestroy runs. When r.OnDestroy
  // is called, no probe below it is still enabled.
  EXPECT_EQ(events, (Events{"r.OnDisable", "c.OnDisable", "g.OnDisable", "r.OnDestroy", "c.OnDestroy", "g.OnDestroy"}));
  EXPECT_FALSE(childRef.IsAlive());
  EXPECT_FALSE(grandRef.IsAlive());
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromTheParent) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->GetTransform());
  Destroy(child);
  engine.Step(kFrame);
  // The parent's child list must shrink as well, or it would keep an entry for a Transform that no
  // longer exists.
  EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
}

TEST_F(DestroyTest, ChildMovedOutOfADoomedParentSurvives) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->GetTransform());
  child->AddComponent<Probe>(events, "c");
  WeakRef<GameObject> childRef(child);
  engine.Step(kFrame);
  Destroy(root);
  // The child is doomed only through its parent, as Destroy was not called on it. Moving it to the
  // top level therefore lifts the state again.
  EXPECT_TRUE(child->IsDestroyed());
  child->GetTransform()->SetParent(nullptr);
  EXPECT_FALSE(child->IsDestroyed());
  events.clear();
  engine.Step(kFrame);
  EXPECT_TRUE(childRef.IsAlive());
  EXPECT_EQ(events, (Events{"c.Update"}));
}

TEST_F(DestroyTest, NeverAwokenObjectGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("Sleeper");
  // Deactivated before the probe is added, so Awake never runs. OnDestroy is the counterpart of
  // Awake and is left out with it.
  go->SetActive(false);
  go->AddComponent<Probe>(events, "s");
  Destroy(go);
  engine.Step(kFrame);
  EXPECT_TRUE(events.empty());
}

TEST_F(DestroyTest, DestroyingOthersDuringUpdateIsSafe) {
  // Each component destroys the next one and itself in its Update; every walk must survive it.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(GameObject::Create("O" + std::to_string(i)));
    objects.back()->AddComponent<Probe>(events, std::to_string(i));
  }
  for (int i = 0; i < 6; ++i) {
    auto* probe = objects[static_cast<std::size_t>(i)]->GetComponent<Probe>();
    probe->onUpdate = [&objects, i] {
      Destroy(objects[static_cast<std::size_t>(i)]);
      // Object 0 dooms itself and 1, so 1 gets no Update and dooms nobody. Object 2 then takes 3
      // along, and 4 takes 5. Updates therefore come from 0, 2 and 4, yet all six are destroyed.
      if (i + 1 < 6) Destroy(objects[static_cast<std::size_t>(i + 1)]);
      // Creating an object here also makes the set of objects grow while the engine is walking it.
      GameObject::Create("Spawned");
    };
  }
  engine.Step(kFrame);
  EXPECT_EQ(core_test::Only(events, "Update"), (Events{"0.Update", "2.Update", "4.Update"}));
  EXPECT_EQ(core_test::Only(events, "OnDestroy").size(), 6u);
  events.clear();
  // The spawned objects carry no probe, so an entry in these two frames could only come from one
  // of the destroyed ones.
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_TRUE(events.empty());
}

TEST_F(DestroyTest, OnDestroyMayDestroyMoreInTheSameFrame) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto& pa = a->AddComponent<Probe>(events, "a");
  b->AddComponent<Probe>(events, "b");
  WeakRef<GameObject> refB(b);
  // This request is made while the Destroy phase is already running. Only one Step follows, so the
  // phase must keep going until newly added requests are handled too.
  pa.onDestroy = [&] { Destroy(b); };
  Destroy(a);
  engine.Step(kFrame);
  EXPECT_FALSE(refB.IsAlive());
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("Go");
  auto& first = go->AddComponent<Probe>(events, "first");
  go->AddComponent<Probe>(events, "second");
  WeakRef<Probe> firstRef(&first);
  engine.Step(kFrame);
  events.clear();
  Destroy(&first);
  engine.Step(kFrame);
  // The marked component gets no Update in this frame, while its sibling does. Its own last
  // callbacks follow later, in the Destroy phase.
  EXPECT_EQ(events, (Events{"second.Update", "first.OnDisable", "first.OnDestroy"}));
  EXPECT_FALSE(firstRef.IsAlive());
  EXPECT_EQ(go->ComponentCount(), 2);  // Transform and the second probe
  events.clear();
  engine.Step(kFrame);
  EXPECT_EQ(events, (Events{"second.Update"}));
}

TEST_F(DestroyTest, ComponentDestroyedInItsOwnAwakeNeverStarts) {
  GameObject* go = GameObject::Create("Go");
  // On an active object AddComponent would call Awake before returning, too early to set the hook.
  // Inactivity holds Awake back until SetActive(true).
  go->SetActive(false);
  auto& probe = go->AddComponent<Probe>(events, "p");
  probe.onAwake = [&] { Destroy(&probe); };
  go->SetActive(true);
  engine.Step(kFrame);
  // OnEnable still follows Awake because destruction is deferred, but the mark keeps Start and
  // Update from running in the Step.
  EXPECT_EQ(events, (Events{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(DestroyTest, TransformCannotBeDestroyedAlone) {
  LogCapture log;
  GameObject* go = GameObject::Create("Go");
  // The request is refused with an error that names the owner, and the Transform stays in place.
  Destroy(go->GetTransform());
  engine.Step(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Go"));
  EXPECT_EQ(go->GetComponent<Transform>(), go->GetTransform());
}

TEST_F(DestroyTest, DestroyCallbacksRunAfterOnDestroy) {
  GameObject* go = GameObject::Create("Go");
  auto& probe = go->AddComponent<Probe>(events, "p");
  probe.AddDestroyCallback([&] { events.push_back("callback"); });
  // The returned id is what takes a callback off again, so "removed" must not show up below.
  const auto removed = probe.AddDestroyCallback([&] { events.push_back("removed"); });
  probe.RemoveDestroyCallback(removed);
  events.clear();
  Destroy(go);
  engine.Step(kFrame);
  EXPECT_EQ(events, (Events{"p.OnDisable", "p.OnDestroy", "callback"}));
}

TEST_F(DestroyTest, EngineTeardownDestroysEverything) {
  // Lives outside the inner scope because the engine's destructor still makes the probe record
  // into it. No Step is run, so Start is missing from the expected list.
  Events local;
  {
    Engine inner;
    GameObject::Create("Go")->AddComponent<Probe>(local, "p");
  }
  EXPECT_EQ(local, (Events{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
}

TEST(WeakRefTest, StaleAfterDestroyEvenWhenTheSlotIsReused) {
  Engine engine;
  GameObject* first = GameObject::Create("First");
  WeakRef<GameObject> firstRef(first);
  // Read now, since the pointer must not be followed once the Step has released the object.
  const auto slot = first->SlotIndex();
  Destroy(first);
  engine.Step(1.0f / 60.0f);
  GameObject* second = GameObject::Create("Second");
  // The freed slots are reused newest first; at least one object of the new one sits in it.
  const bool reused = second->SlotIndex() == slot || second->GetTransform()->SlotIndex() == slot;
  EXPECT_TRUE(reused);
  // The slot is occupied again, so a handle that compared only the slot index would wrongly return
  // the new object.
  EXPECT_EQ(firstRef.Get(), nullptr);
  EXPECT_FALSE(firstRef);
  WeakRef<GameObject> secondRef(second);
  EXPECT_EQ(secondRef.Get(), second);
  EXPECT_FALSE(firstRef == secondRef);
}

TEST(WeakRefTest, EmptyAndConvertedHandles) {
  Engine engine;
  WeakRef<GameObject> empty;
  EXPECT_EQ(empty.Get(), nullptr);
  struct Marker : Component {};
  auto& marker = GameObject::Create("M")->AddComponent<Marker>();
  WeakRef<Marker> ref(&marker);
  WeakRef<Component> base(ref);
  EXPECT_EQ(base.Get(), &marker);
  ref.Reset();
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(WeakRefTest, HandlesDieWithTheirEngine) {
  // Outlives the engine on purpose: asking a handle after its engine has ended must answer false,
  // not reach into freed storage.
  WeakRef<GameObject> ref;
  {
    Engine engine;
    ref = GameObject::Create("Go");
    EXPECT_TRUE(ref.IsAlive());
  }
  EXPECT_FALSE(ref.IsAlive());
}

TEST_F(DestroyTest, AChildOfAnObjectDestroyedLaterInTheSamePhaseIsDestroyedForTheCallbacksBefore) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  GameObject* child = GameObject::Create("Child", second->GetTransform());
  auto& probe = first->AddComponent<Probe>(events, "f");
  // Runs during First's OnDestroy. Second was requested later, so its child still exists and can
  // be asked.
  probe.onDestroy = [&] { events.push_back(child->IsDestroyed() ? "child doomed" : "child safe"); };
  engine.Step(kFrame);
  events.clear();
  Destroy(first);
  Destroy(second);
  engine.Step(kFrame);
  // Second's request is being carried out in the same batch as First's: nothing is queued any
  // more, yet the child is doomed.
  EXPECT_EQ(events, (Events{"f.OnDisable", "f.OnDestroy", "child doomed"}));
}

}  // namespace
