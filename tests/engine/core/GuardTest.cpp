/*
 * Verifies that an exception from a component callback or a frame step is caught, logged as an
 * error and kept from stopping the rest of the frame. The parameterised test arms one throwing
 * callback at a time and drives the engine through all of them, with a healthy bystander as
 * witness. The remaining tests call the guard directly and check who hears the pause and quit
 * broadcasts: components that have awoken.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "support/ParamName.h"

using namespace engine;
using core_test::Events;
using core_test::Probe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Throws from the one callback whose name equals the constructor argument and does nothing in the
// others, so a single class serves each test parameter.
class Thrower : public Component {
 public:
  explicit Thrower(const char* where) : _where(where) {}
  void Awake() override { Throw("Awake"); }
  void OnEnable() override { Throw("OnEnable"); }
  void Start() override { Throw("Start"); }
  void Update() override { Throw("Update"); }
  void OnApplicationPause(bool) override { Throw("OnApplicationPause"); }
  void OnApplicationQuit() override { Throw("OnApplicationQuit"); }
  void OnGUI() override { Throw("OnGUI"); }
  void OnDisable() override { Throw("OnDisable"); }
  void OnDestroy() override { Throw("OnDestroy"); }

 private:
  void Throw(const std::string& callback) {
    if (callback == _where) throw std::runtime_error("boom in " + callback);
  }
  std::string _where;
};

class GuardTest : public ::testing::TestWithParam<const char*> {
 protected:
  Events events;
  Engine engine;
};

TEST_P(GuardTest, ExceptionIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
  LogCapture log;
  const std::string callback = GetParam();
  GameObject* bad = GameObject::Create("Faulty Widget");
  // Awake and OnEnable run inside this call, so the log capture must already exist, and the call
  // has to return normally even when they throw.
  bad->AddComponent<Thrower>(GetParam());
  GameObject::Create("Bystander")->AddComponent<Probe>(events, "ok");
  // Covers Start and Update. The three calls below cover pause, quit and GUI, and the second Step
  // covers OnDisable and OnDestroy.
  engine.Step(kFrame);
  engine.SetApplicationPaused(true);
  engine.RequestQuit();
  engine.BroadcastOnGUI();
  Destroy(bad);
  engine.Step(kFrame);
  // Exactly one even for "Update": the object is marked destroyed before the second Step and is
  // not updated again.
  ASSERT_EQ(log.Count(LogLevel::Error), 1u) << callback;
  const std::string& message = log.Entries().front().message;
  EXPECT_NE(message.find("Faulty Widget"), std::string::npos) << message;
  EXPECT_NE(message.find(callback), std::string::npos) << message;
  EXPECT_NE(message.find("boom in " + callback), std::string::npos) << message;
  // The bystander lived through both frames regardless.
  EXPECT_EQ(core_test::Only(events, "Update").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryCallback, GuardTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "Update", "OnApplicationPause",
                                           "OnApplicationQuit", "OnGUI", "OnDisable", "OnDestroy"),
                         [](const auto& testCase) { return std::string(testCase.param); });

TEST(GuardStepTest, ThrowingFrameStepIsLoggedAndLaterStepsRun) {
  LogCapture log;
  Engine engine;
  bool laterRan = false;
  engine.AddFrameStep(
      FramePhase::Tweens, [] { throw std::runtime_error("tween blew up"); }, "Tweens");
  // Registered in the same phase after the throwing step, so it runs only if the exception was
  // contained per step and not per phase.
  engine.AddFrameStep(FramePhase::Tweens, [&] { laterRan = true; });
  engine.Step(kFrame);
  EXPECT_TRUE(laterRan);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "tween blew up"));
}

TEST(GuardStepTest, CallGuardedReportsNonStandardExceptions) {
  LogCapture log;
  Engine engine;
  auto& probe = GameObject::Create("Collider Owner")->AddComponent<Component>();
  // An int does not derive from std::exception, so only a catch-all handler stops it. The result
  // tells whether the call ran to its end.
  EXPECT_FALSE(CallGuarded(probe, "OnTriggerEnter2D", [] { throw 7; }));
  EXPECT_TRUE(CallGuarded(probe, "OnTriggerEnter2D", [] {}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Collider Owner"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OnTriggerEnter2D"));
}

TEST(PauseTest, EveryAwokenComponentHearsPauseAndResume) {
  Events events;
  Engine engine;
  GameObject::Create("A")->AddComponent<Probe>(events, "a");
  GameObject* off = GameObject::Create("B");
  off->AddComponent<Probe>(events, "b");
  // This probe has already awoken, and having awoken is what counts for pause, not being active
  // now.
  off->SetActive(false);
  GameObject::Create("C")->AddComponent<Probe>(events, "c");
  events.clear();
  engine.SetApplicationPaused(true);
  EXPECT_TRUE(engine.IsApplicationPaused());
  engine.SetApplicationPaused(false);
  EXPECT_EQ(events, (Events{"a.Pause", "b.Pause", "c.Pause", "a.Resume", "b.Resume", "c.Resume"}));
}

TEST(QuitTest, QuitIsAnnouncedOnceToAwokenComponents) {
  struct Listener : Component {
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
  };
  Engine engine;
  auto& awake = GameObject::Create("Awake")->AddComponent<Listener>();
  GameObject* asleep = GameObject::Create("Asleep");
  asleep->SetActive(false);
  // Added to an inactive object, so it never awakes and is not told about the quit.
  auto& sleeping = asleep->AddComponent<Listener>();
  engine.RequestQuit();
  engine.RequestQuit();
  EXPECT_EQ(awake.quits, 1);
  EXPECT_EQ(sleeping.quits, 0);
  EXPECT_TRUE(engine.IsQuitRequested());
}

}  // namespace
