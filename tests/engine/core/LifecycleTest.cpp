/*
 * Pins down the order in which components receive Awake, OnEnable, Start, Update and OnDisable,
 * and what Step does around them. Probes record each call in a shared list, and hooks let a test
 * create, disable or remove things from inside a callback. Awake and OnEnable come directly from
 * adding or activating, while Start and Update come from Step. Later tests cover frame steps by
 * phase, scaled time, subsystems owned by an engine and the restoring of the current engine.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;
using core_test::Events;
using core_test::Probe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
 protected:
  Events events;  // outlives the engine, whose teardown still records
  Engine engine;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>(events, "a");
  // No Step has run yet: adding to an active object calls both before AddComponent returns.
  EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable"}));
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsActingNextFrame) {
  GameObject* spawner = GameObject::Create("Spawner");
  auto& probe = spawner->AddComponent<Probe>(events, "s");
  bool spawned = false;
  probe.onUpdate = [&] {
    // The hook runs in each Update. Without this flag the second frame would spawn another child
    // and add its Awake and OnEnable to the list.
    if (spawned) return;
    spawned = true;
    GameObject::Create("Child")->AddComponent<Probe>(events, "c");
  };
  engine.Step(kFrame);
  // Created mid-Update: woken at once, but no Start or Update in the frame it was made.
  EXPECT_EQ(events, (Events{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "c.Awake", "c.OnEnable"}));
  events.clear();
  engine.Step(kFrame);
  // Pending Starts are run before the first Update of the frame, so c.Start precedes even the
  // older spawner's Update.
  EXPECT_EQ(events, (Events{"c.Start", "s.Update", "c.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringStartWaitsForNextFrame) {
  GameObject* first = GameObject::Create("First");
  auto& probe = first->AddComponent<Probe>(events, "f");
  // Creates an object while the Start pass is under way. That pass must not pick up the newcomer,
  // or "l.Start" would appear in this frame.
  probe.onStart = [&] { GameObject::Create("Late")->AddComponent<Probe>(events, "l"); };
  engine.Step(kFrame);
  EXPECT_EQ(core_test::Only(events, "Start"), (Events{"f.Start"}));
  EXPECT_EQ(core_test::Only(events, "Update"), (Events{"f.Update"}));
  events.clear();
  engine.Step(kFrame);
  EXPECT_EQ(events, (Events{"l.Start", "f.Update", "l.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakensAtFirstActivation) {
  GameObject* go = GameObject::Create("Sleeper");
  go->SetActive(false);
  go->AddComponent<Probe>(events, "z");
  engine.Step(kFrame);
  EXPECT_TRUE(events.empty());
  go->SetActive(true);
  EXPECT_EQ(events, (Events{"z.Awake", "z.OnEnable"}));
  engine.Step(kFrame);
  EXPECT_EQ(events, (Events{"z.Awake", "z.OnEnable", "z.Start", "z.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  auto& probe = go->AddComponent<Probe>(events, "a");
  // Must happen while the object is inactive, because AddComponent on an active one would already
  // have called OnEnable. Activation then gives Awake alone.
  probe.SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(events, (Events{"a.Awake"}));
  engine.Step(kFrame);
  EXPECT_EQ(events, (Events{"a.Awake"}));
  // The Start skipped while disabled is still owed and comes in the next Step, before Update.
  probe.SetEnabled(true);
  engine.Step(kFrame);
  EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossDisableAndEnable) {
  GameObject* go = GameObject::Create("A");
  auto& probe = go->AddComponent<Probe>(events, "a");
  engine.Step(kFrame);
  probe.SetEnabled(false);
  engine.Step(kFrame);
  probe.SetEnabled(true);
  engine.Step(kFrame);
  // Re-enabling repeats OnEnable but not Start. The frame spent disabled adds no Update.
  EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST_F(LifecycleTest, DisablingMidFrameStopsUpdateOfLaterComponents) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto& pa = a->AddComponent<Probe>(events, "a");
  b->AddComponent<Probe>(events, "b");
  engine.Step(kFrame);
  events.clear();
  // A was created first and is updated first. B is switched off while the walk is under way, so
  // its state has to be checked right before its turn, not when the walk begins.
  pa.onUpdate = [&] { b->SetActive(false); };
  engine.Step(kFrame);
  EXPECT_EQ(events, (Events{"a.Update", "b.OnDisable"}));
}

TEST_F(LifecycleTest, FrameStepsRunInPhaseOrderAroundCoreWork) {
  GameObject::Create("A")->AddComponent<Probe>(events, "a");
  events.clear();
  // Deliberately shuffled, so that the order of the results can only come from the phases and not
  // from registration.
  const FramePhase phases[] = {FramePhase::Gui,    FramePhase::Render, FramePhase::Destroy,  FramePhase::Physics,
                               FramePhase::Timers, FramePhase::Tweens, FramePhase::Routines, FramePhase::Update,
                               FramePhase::Start,  FramePhase::Input};
  for (FramePhase phase : phases) {
    engine.AddFrameStep(phase, [this, phase] { events.push_back(FramePhaseName(phase)); });
  }
  engine.Step(kFrame);
  // A step runs after the engine's own work of its phase: a.Start comes before "Start" and
  // a.Update before "Update".
  EXPECT_EQ(events, (Events{"Input", "a.Start", "Start", "a.Update", "Update", "Routines", "Tweens", "Timers",
                            "Physics", "Destroy", "Render", "Gui"}));
}

TEST_F(LifecycleTest, RemovedFrameStepStopsRunningEvenWhenRemovedByItself) {
  int runs = 0;
  // Declared before the lambda, which captures it by reference and reads it only when run, after
  // the assignment below.
  Engine::FrameStepId id = 0;
  id = engine.AddFrameStep(FramePhase::Timers, [&] {
    ++runs;
    engine.RemoveFrameStep(id);
  });
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(runs, 1);
}

TEST_F(LifecycleTest, TimeAdvancesScaledAndUnscaled) {
  engine.SetTimeScale(0.5f);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(engine.FrameCount(), 2);
  // DeltaTime is that of the last frame, 0.1 * 0.5 = 0.05. The two frames add up to 0.1 scaled and
  // 0.2 unscaled.
  EXPECT_FLOAT_EQ(engine.DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(engine.UnscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(engine.ScaledTime(), 0.1f);
  EXPECT_FLOAT_EQ(engine.UnscaledTime(), 0.2f);
}

// Subsystem builds its object from the engine, hence the constructor parameter. The counts are
// static so they can be read after the instance is gone.
struct Counter {
  explicit Counter(Engine&) { ++created; }
  ~Counter() { ++destroyed; }
  static inline int created = 0;
  static inline int destroyed = 0;
};

TEST(EngineSubsystemTest, CreatedOnceAndDestroyedWithEngine) {
  // Statics outlive a test, so a repeated run in the same process would otherwise start from old
  // counts.
  Counter::created = Counter::destroyed = 0;
  {
    Engine engine;
    Counter& a = engine.Subsystem<Counter>();
    Counter& b = engine.Subsystem<Counter>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(engine.FindSubsystem<Counter>(), &a);
    EXPECT_EQ(Counter::created, 1);
    EXPECT_EQ(Counter::destroyed, 0);
  }
  EXPECT_EQ(Counter::destroyed, 1);
}

TEST(EngineCurrentTest, NestedEnginesRestoreThePreviousOne) {
  Engine outer;
  {
    // Constructing an engine makes it current and destroying it brings back the one before, so
    // engines have to end in the reverse order of their creation.
    Engine inner;
    EXPECT_EQ(&Engine::Current(), &inner);
  }
  EXPECT_EQ(&Engine::Current(), &outer);
}

// Components with an Update or OnGUI of their own keep getting them frame after frame, also
// through a base class, while those without one drop out of the calls after the first.
class GuiProbe : public Component {
 public:
  explicit GuiProbe(Events& events) : _events(events) {}
  void OnGUI() override { _events.push_back("gui"); }

 private:
  Events& _events;
};
// Overrides nothing itself, so whether OnGUI is defined must be judged by the inherited override
// too.
class InheritedGui : public GuiProbe {
 public:
  using GuiProbe::GuiProbe;
};
class InheritedUpdate : public Probe {
 public:
  using Probe::Probe;
};

TEST_F(LifecycleTest, UpdateAndOnGuiKeepReachingComponentsThatDefineThem) {
  GameObject* go = GameObject::Create("A");
  // This plain component and the one at the end surround the probes: dropping them from the calls
  // must not make a neighbour be skipped.
  go->AddComponent<Component>();
  go->AddComponent<InheritedUpdate>(events, "a");
  go->AddComponent<InheritedGui>(events);
  go->AddComponent<Component>();
  events.clear();
  // The first round is the one after which components drop out, so only the later rounds prove
  // that the right ones stayed.
  for (int i = 0; i < 3; ++i) {
    engine.Step(kFrame);
    engine.BroadcastOnGUI();
  }
  EXPECT_EQ(events, (Events{"a.Start", "a.Update", "gui", "a.Update", "gui", "a.Update", "gui"}));
}

}  // namespace
