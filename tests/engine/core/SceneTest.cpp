/*
 * Checks scene loading and unloading: single, additive and asynchronous. SetUp registers three
 * scenes, each of which builds one root with a probe labelled after the scene, so the event list
 * shows which scene woke or ended and when. A plain load outside a frame is complete when the call
 * returns, while loads asked for inside a frame and asynchronous operations need Step to finish.
 * Exists looks objects up by name in the current engine. Later tests cover type searches and steps
 * that wait for the first scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using core_test::Events;
using core_test::Probe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneTest : public ::testing::Test {
 protected:
  // Runs after the fixture's members are constructed, so an engine exists by the time the scenes
  // are registered.
  void SetUp() override {
    for (int index = 0; index < 3; ++index) {
      const std::string name = "Scene" + std::to_string(index);
      // The name is captured by value because the builder runs long after the loop's variable is
      // gone.
      SceneManager::RegisterScene(
          index, name, [this, name] { GameObject::Create(name + "Root")->AddComponent<Probe>(events, name); });
    }
  }
  static bool Exists(const std::string& name) {
    for (GameObject* go : Engine::Current().Objects()) {
      // The object list can hold null entries, so the pointer is tested before the name is read.
      if (go != nullptr && go->Name() == name) return true;
    }
    return false;
  }

  // Must precede the engine, so that probes destroyed at engine teardown still have a list to
  // write to.
  Events events;
  Engine engine;
};

TEST_F(SceneTest, SingleLoadReplacesEverythingButDontDestroyOnLoad) {
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject* keeperChild = GameObject::Create("KeeperChild", keeper->GetTransform());
  DontDestroyOnLoad(keeperChild);  // takes its root along
  GameObject::Create("Loose");
  // No Step follows: outside a frame the old objects are gone and the new ones awake when this
  // returns.
  SceneManager::LoadScene(0);
  EXPECT_TRUE(Exists("Keeper"));
  EXPECT_TRUE(Exists("KeeperChild"));
  EXPECT_FALSE(Exists("Loose"));
  EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 0);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Scene0");

  SceneManager::LoadScene(1);
  EXPECT_FALSE(Exists("Scene0Root"));
  EXPECT_TRUE(Exists("Scene1Root"));
  EXPECT_TRUE(Exists("Keeper"));
  EXPECT_EQ(keeper->GetScene().Name(), "DontDestroyOnLoad");
  // The scene that holds the kept objects is not counted.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  // The old scene is disabled and destroyed completely before the new one awakes.
  EXPECT_EQ(events, (Events{"Scene0.Awake", "Scene0.OnEnable", "Scene0.OnDisable", "Scene0.OnDestroy", "Scene1.Awake",
                            "Scene1.OnEnable"}));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
  SceneManager::LoadScene(0);
  SceneManager::LoadScene(1, LoadSceneMode::Additive);
  EXPECT_TRUE(Exists("Scene0Root"));
  EXPECT_TRUE(Exists("Scene1Root"));
  EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 0);
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1).GetRootGameObjects().size(), 1u);
  // Objects made later without a parent go to the active scene.
  EXPECT_EQ(GameObject::Create("Later")->GetScene().BuildIndex(), 0);

  auto unload = SceneManager::UnloadSceneAsync(1);
  ASSERT_NE(unload, nullptr);
  // Unloading is asynchronous: the operation returned above is finished by this Step.
  engine.Step(kFrame);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(Exists("Scene1Root"));
  EXPECT_TRUE(Exists("Scene0Root"));
}

TEST_F(SceneTest, LoadRequestedInsideAFrameHappensInItsDestroyPhase) {
  SceneManager::LoadScene(0);
  auto* probe = FindFirstObjectOfType<Probe>();
  ASSERT_NE(probe, nullptr);
  probe->onUpdate = [] { SceneManager::LoadScene(1); };
  // Physics lies between the Update that asks for the load and the Destroy phase that performs it,
  // so the new scene must still be missing here.
  engine.AddFrameStep(FramePhase::Physics, [this] { events.push_back(Exists("Scene1Root") ? "loaded" : "pending"); });
  engine.Step(kFrame);
  EXPECT_EQ(core_test::Only(events, "pending").size(), 1u);
  EXPECT_TRUE(Exists("Scene1Root"));
  EXPECT_FALSE(Exists("Scene0Root"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  SceneManager::LoadScene(0);
  auto op = SceneManager::LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
  // Progress reaches 0.9 in the first frame and stays there. Several frames show that waiting
  // alone neither raises it nor activates the scene.
  for (int frame = 0; frame < 5; ++frame) {
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(Exists("Scene1Root"));
  }
  // Only lifts the hold. The activation and the completion callback come with the next Step.
  op->SetAllowSceneActivation(true);
  engine.Step(kFrame);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(Exists("Scene1Root"));
  EXPECT_FALSE(Exists("Scene0Root"));
}

TEST_F(SceneTest, AsyncLoadNeverActivatesInTheFrameThatAskedForIt) {
  std::shared_ptr<AsyncOperation> op;
  engine.AddFrameStep(FramePhase::Update, [&] {
    // The step runs in each frame. Without this test the second frame would replace the operation
    // with a new, unfinished one.
    if (!op) op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
  });
  engine.Step(kFrame);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FALSE(Exists("Scene2Root"));
  engine.Step(kFrame);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(Exists("Scene2Root"));
}

TEST_F(SceneTest, AsyncLoadsRunInRequestOrder) {
  auto first = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
  auto second = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
  // A held load blocks the queue: the second one does not even get to 0.9 but stays at zero.
  first->SetAllowSceneActivation(false);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(second->Progress(), 0.0f);  // waits behind the held one
  first->SetAllowSceneActivation(true);
  engine.Step(kFrame);
  EXPECT_TRUE(first->IsDone());
  // One Step finishes only the first load, though the second is no longer blocked. It needs a
  // frame of its own.
  EXPECT_FALSE(second->IsDone());
  engine.Step(kFrame);
  EXPECT_TRUE(second->IsDone());
}

TEST_F(SceneTest, UnknownBuildIndexIsAnError) {
  LogCapture log;
  SceneManager::LoadScene(42);
  // An unknown index gives no operation at all, so callers have to check for null. Each of the two
  // calls logs its own error.
  EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "42"));
}

TEST_F(SceneTest, SceneBuildAwakensAfterTheWholeSceneExists) {
  struct Finder : Component {
    explicit Finder(bool& found) : _found(found) {}
    void Awake() override { _found = GameObject::Find("BuiltLater") != nullptr; }
    bool& _found;
  };
  bool found = false;
  // While a scene is being built, Awake is held back until the builder returns. If it ran inside
  // AddComponent as usual, Find would come before "BuiltLater" exists and found would stay false.
  SceneManager::RegisterScene(7, "Ordered", [&found] {
    GameObject::Create("First")->AddComponent<Finder>(found);
    GameObject::Create("BuiltLater");
  });
  SceneManager::LoadScene(7);
  EXPECT_TRUE(found);
}

TEST_F(SceneTest, FindFirstObjectOfTypeSkipsInactiveAndDisabled) {
  GameObject* inactive = GameObject::Create("Inactive");
  auto& hidden = inactive->AddComponent<Probe>(events, "hidden");
  inactive->SetActive(false);
  GameObject* holder = GameObject::Create("Holder");
  auto& disabled = holder->AddComponent<Probe>(events, "disabled");
  disabled.SetEnabled(false);
  auto& live = holder->AddComponent<Probe>(events, "live");
  EXPECT_EQ(FindFirstObjectOfType<Probe>(), &live);
  // Passing true takes in inactive objects too, and the hidden probe, which was created first,
  // then comes before the live one.
  EXPECT_EQ(FindFirstObjectOfType<Probe>(true), &hidden);
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
  live.SetEnabled(false);
  EXPECT_EQ(FindFirstObjectOfType<Probe>(), nullptr);
}

TEST_F(SceneTest, AfterFirstSceneLoadRunsOnceOnceTheFirstSceneIsAwake) {
  engine.AfterFirstSceneLoad([this] { events.push_back("first step"); });
  engine.AfterFirstSceneLoad([this] { events.push_back("second step"); });
  {
    LogCapture log;
    // A failed load must not use up the waiting steps, so the list is still empty afterwards.
    SceneManager::LoadScene(42);  // nothing registered there: not a load
  }
  EXPECT_TRUE(events.empty());
  SceneManager::LoadScene(0);
  EXPECT_EQ(events, (Events{"Scene0.Awake", "Scene0.OnEnable", "first step", "second step"}));
  events.clear();
  // The steps do not run again for the second scene.
  SceneManager::LoadScene(1);
  EXPECT_EQ(events, (Events{"Scene0.OnDisable", "Scene0.OnDestroy", "Scene1.Awake", "Scene1.OnEnable"}));
  events.clear();
  // The first scene is long loaded, so there is nothing to wait for and the step runs within this
  // call.
  engine.AfterFirstSceneLoad([this] { events.push_back("late step"); });
  EXPECT_EQ(events, (Events{"late step"}));
}

TEST_F(SceneTest, AThrowingStartUpStepIsLoggedAndTheNextOneRuns) {
  LogCapture log;
  engine.AfterFirstSceneLoad([] { throw std::runtime_error("broken tool"); });
  engine.AfterFirstSceneLoad([this] { events.push_back("next step"); });
  SceneManager::LoadScene(0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken tool"));
  // The steps follow the scene's Awake and OnEnable, so the last entry shows that the second step
  // ran despite the exception before it.
  EXPECT_EQ(events.back(), "next step");
}

}  // namespace
