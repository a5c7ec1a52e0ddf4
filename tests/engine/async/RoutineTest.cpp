/*
 * Checks coroutine routines that are started on a component and driven by the engine's frames.
 * StartRoutine runs the body at once up to its first unfinished wait; later steps resume it in the
 * Routines phase when that wait is over. The routines write to locals of the test by reference,
 * and the tests step a known number of frames and compare what was written. A routine can also be
 * ended through its handle or by its owner being destroyed or deactivated, and a guard inside the
 * coroutine frame shows when that frame is freed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/ParamName.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Sets a flag when the routine frame holding it is destroyed.
struct FrameGuard {
  explicit FrameGuard(bool& flag) : destroyed(flag) {}
  ~FrameGuard() { destroyed = true; }
  bool& destroyed;
};

// Writes a line per Update into the same list the routine writes to, so the list shows how the two
// are ordered within a frame.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& lines) : log(lines) {}
  void Update() override { log.push_back("Update " + std::to_string(Engine::Current().FrameCount())); }
  std::vector<std::string>& log;
};

class RoutineTest : public ::testing::Test {
 protected:
  // Routine frames point at test-body locals: none may outlive the body.
  void TearDown() override { EXPECT_EQ(engine.Subsystem<RoutineScheduler>().Count(), 0u); }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  std::int64_t Frame() const { return engine.FrameCount(); }

  // Members are built in declaration order, so the engine has to come before the object and the
  // component created in it.
  Engine engine;
  GameObject* object = GameObject::Create("Runner");
  Component& owner = object->AddComponent<Component>();
};

// Records count + 1 frame numbers: one before each wait and one after the last. Started at frame 2
// with count 2, it gives 2, 3, 4.
Routine CountFrames(std::vector<std::int64_t>& frames, int count) {
  for (int i = 0; i < count; ++i) {
    frames.push_back(Engine::Current().FrameCount());
    co_await NextFrame();
  }
  frames.push_back(Engine::Current().FrameCount());
}

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrameAfterUpdate) {
  std::vector<std::string> log;
  object->AddComponent<Recorder>(log);
  // The list is passed as a parameter rather than captured. Parameters are stored in the coroutine
  // frame, while captures stay in the lambda object, which would then have to outlive each
  // suspension.
  auto routine = [](std::vector<std::string>& lines) -> Routine {
    lines.push_back("begin " + std::to_string(Engine::Current().FrameCount()));
    co_await NextFrame();
    lines.push_back("resume " + std::to_string(Engine::Current().FrameCount()));
    EXPECT_EQ(Engine::Current().CurrentPhase(), FramePhase::Routines);
    co_await NextFrame();
    lines.push_back("end " + std::to_string(Engine::Current().FrameCount()));
  };
  RoutineHandle handle = StartRoutine(owner, routine(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin 0"}));
  EXPECT_TRUE(handle.IsRunning());
  StepFrames(3);
  // "Update 1" comes before "resume 1" because Update runs ahead of the Routines phase in a frame.
  // "begin 0" was written inside StartRoutine, before any step.
  EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "Update 1", "resume 1", "Update 2", "end 2", "Update 3"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(engine.Subsystem<RoutineScheduler>().Count(), 0u);
}

TEST_F(RoutineTest, RoutineStartedDuringAFrameResumesInTheNextOne) {
  std::vector<std::int64_t> frames;
  StepFrames(2);
  StartRoutine(owner, CountFrames(frames, 2));
  StepFrames(3);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 3, 4}));
}

// expectedFrames is the number of steps whose scaled time adds up to the wait, and at least one.
// At scale 0.5 a step adds 1/120 s, so 1 s takes 120 steps; 0.01 s is less than one 1/60 s step
// and takes 1; 0 s still waits for the next frame.
struct SecondsCase {
  float seconds;
  float timeScale;
  int expectedFrames;
};

class WaitForSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitForSecondsTest, ResumesAfterThatMuchScaledTime) {
  const SecondsCase c = GetParam();
  engine.SetTimeScale(c.timeScale);
  std::int64_t resumedAt = -1;
  auto routine = [](float seconds, std::int64_t& resumeFrame) -> Routine {
    co_await WaitForSeconds(seconds);
    resumeFrame = Engine::Current().FrameCount();
  };
  StepFrames(1);
  StartRoutine(owner, routine(c.seconds, resumedAt));
  // Stops one frame short to show that the wait does not end early. When expectedFrames is 1 this
  // steps nothing, and the check below shows that StartRoutine itself did not finish the wait.
  StepFrames(c.expectedFrames - 1);
  EXPECT_EQ(resumedAt, -1);
  StepFrames(1);
  EXPECT_EQ(resumedAt, 1 + c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitForSecondsTest,
                         ::testing::Values(SecondsCase{1.0f, 1.0f, 60}, SecondsCase{0.5f, 1.0f, 30},
                                           SecondsCase{2.0f, 1.0f, 120}, SecondsCase{1.0f, 0.5f, 120},
                                           SecondsCase{0.0f, 1.0f, 1}, SecondsCase{0.01f, 1.0f, 1}),
                         [](const auto& testCase) {
                           return testing_support::CaseName(testCase.param.seconds, "s_at_scale",
                                                            testCase.param.timeScale);
                         });

TEST_F(RoutineTest, WaitForSecondsNeverEndsWhileTimeIsFrozen) {
  // The wait counts scaled time, so the 100 frozen steps add nothing to it. After the scale is
  // restored the full 0.1 s is still to go, which is 6 steps of 1/60 s.
  engine.SetTimeScale(0.0f);
  bool done = false;
  auto routine = [](bool& finished) -> Routine {
    co_await WaitForSeconds(0.1f);
    finished = true;
  };
  StartRoutine(owner, routine(done));
  StepFrames(100);
  EXPECT_FALSE(done);
  engine.SetTimeScale(1.0f);
  StepFrames(6);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrameAndSkipsWhenAlreadyTrue) {
  int counter = 0;
  std::vector<std::int64_t> marks;
  auto routine = [](int& count, std::vector<std::int64_t>& stamps) -> Routine {
    // A condition that already holds does not suspend the routine, so the first mark is 0, written
    // inside StartRoutine.
    co_await WaitUntil([] { return true; });
    stamps.push_back(Engine::Current().FrameCount());
    co_await WaitUntil([&count] { return count >= 3; });
    stamps.push_back(Engine::Current().FrameCount());
  };
  StartRoutine(owner, routine(counter, marks));
  EXPECT_EQ(marks, (std::vector<std::int64_t>{0}));
  for (int i = 0; i < 5; ++i) {
    // Raised before the step, so the counter equals the number of the frame in which it is
    // checked; it reaches 3 in frame 3, the second mark.
    ++counter;
    engine.Step(kFrame);
  }
  EXPECT_EQ(marks, (std::vector<std::int64_t>{0, 3}));
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await NextFrame();
  co_await NextFrame();
  log.push_back("child end " + std::to_string(Engine::Current().FrameCount()));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItNestedAndResumesWhenItEnds) {
  std::vector<std::string> log;
  auto parent = [](std::vector<std::string>& lines) -> Routine {
    lines.push_back("parent start");
    // The child's first part runs inside the parent's, before StartRoutine returns. The child ends
    // in frame 2, the parent goes on in that same frame and starts the second child there, so the
    // second one ends in frame 4 and no frame is lost in between.
    co_await Child(lines);
    lines.push_back("parent after child " + std::to_string(Engine::Current().FrameCount()));
    co_await Child(lines);
    lines.push_back("parent end " + std::to_string(Engine::Current().FrameCount()));
  };
  StartRoutine(owner, parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  StepFrames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end 2", "parent after child 2",
                                           "child start", "child end 4", "parent end 4"}));
}

TEST_F(RoutineTest, NestedExceptionReachesTheAwaitingRoutine) {
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("child failed");
  };
  std::string caught;
  auto parent = [&failing](std::string& message) -> Routine {
    try {
      // The child throws after its own wait, when a step resumes it, long after this call was
      // made. The exception still has to come out of this co_await so that the parent's handler
      // can catch it.
      co_await failing();
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
  };
  StartRoutine(owner, parent(caught));
  StepFrames(1);
  EXPECT_EQ(caught, "child failed");
}

TEST_F(RoutineTest, EscapingExceptionIsLoggedWithTheObjectAndEndsTheRoutine) {
  LogCapture capture;
  bool destroyed = false;
  auto routine = [](bool& frameDestroyed) -> Routine {
    FrameGuard guard(frameDestroyed);
    co_await NextFrame();
    throw std::runtime_error("broken routine");
  };
  RoutineHandle handle = StartRoutine(owner, routine(destroyed));
  // The exception must not escape from the step. It is logged, the frame is freed, and the handle
  // reports that the routine has ended.
  StepFrames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken routine"));
  // The log has to name the object as well, so that the failure can be traced to its owner.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Runner"));
}

TEST_F(RoutineTest, WaitForRoutineResumesWhenTheOtherOneEnds) {
  std::vector<std::int64_t> frames;
  RoutineHandle counting = StartRoutine(owner, CountFrames(frames, 3));
  std::int64_t resumedAt = -1;
  // The handle is taken by value, so the waiting coroutine keeps its own copy in its frame.
  auto waiter = [](RoutineHandle other, std::int64_t& resumeFrame) -> Routine {
    co_await WaitForRoutine(other);
    resumeFrame = Engine::Current().FrameCount();
  };
  StartRoutine(owner, waiter(counting, resumedAt));
  StepFrames(5);
  EXPECT_EQ(frames.back(), 3);
  EXPECT_EQ(resumedAt, 3);  // checked after the counting routine in the same phase
}

// Has no end of its own, so a test must stop it, or destroy or deactivate its owner, before the
// referenced locals go out of scope. The count goes up after the wait, so it is still 0 right
// after the start and then equals the number of resumes.
Routine Forever(bool& destroyed, int& resumes) {
  FrameGuard guard(destroyed);
  for (;;) {
    co_await NextFrame();
    ++resumes;
  }
}

TEST_F(RoutineTest, DestroyingTheObjectStopsAndFreesTheRoutineAtOnce) {
  bool destroyed = false;
  int resumes = 0;
  RoutineHandle handle = StartRoutine(owner, Forever(destroyed, resumes));
  StepFrames(2);
  EXPECT_EQ(resumes, 2);
  engine::Destroy(object);
  EXPECT_FALSE(destroyed);  // destruction is deferred to the Destroy phase
  // The Routines phase comes before the Destroy phase, so the routine is resumed a third time in
  // this step and freed later in the same step.
  StepFrames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(resumes, 3);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DestroyingJustTheComponentStopsItsRoutines) {
  GameObject* other = GameObject::Create("Other");
  Component& doomed = other->AddComponent<Component>();
  Component& survivor = other->AddComponent<Component>();
  bool doomedDestroyed = false;
  bool survivorDestroyed = false;
  int doomedResumes = 0;
  int survivorResumes = 0;
  StartRoutine(doomed, Forever(doomedDestroyed, doomedResumes));
  StartRoutine(survivor, Forever(survivorDestroyed, survivorResumes));
  // Both components sit on one object, which stays alive, so this shows that a routine belongs to
  // its component and not to the object.
  engine::Destroy(&doomed);
  StepFrames(2);
  EXPECT_TRUE(doomedDestroyed);
  EXPECT_FALSE(survivorDestroyed);
  EXPECT_EQ(survivorResumes, 2);
  // The survivor's routine would otherwise still be counted in TearDown and hold references to
  // locals that are gone.
  StopAllRoutines(survivor);
}

TEST_F(RoutineTest, DeactivatingTheObjectOrAParentStopsTheRoutine) {
  GameObject* child = GameObject::Create("Child", object->GetTransform());
  Component& childOwner = child->AddComponent<Component>();
  bool ownDestroyed = false;
  bool childDestroyed = false;
  int ownResumes = 0;
  int childResumes = 0;
  StartRoutine(owner, Forever(ownDestroyed, ownResumes));
  StartRoutine(childOwner, Forever(childDestroyed, childResumes));
  StepFrames(1);
  object->SetActive(false);
  StepFrames(1);
  EXPECT_TRUE(ownDestroyed);
  EXPECT_TRUE(childDestroyed);
  // Deactivation ends the routines rather than pausing them: activating the object again brings
  // nothing back, and both counts stay at the 1 from the first step.
  object->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(ownResumes, 1);
  EXPECT_EQ(childResumes, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  LogCapture capture;
  object->SetActive(false);
  bool ran = false;
  auto routine = [](bool& hasRun) -> Routine {
    hasRun = true;
    co_return;
  };
  // Calling the coroutine just builds it, and its body would begin inside StartRoutine. The
  // refusal comes before that, so the flag stays false and the returned handle is not valid.
  RoutineHandle handle = StartRoutine(owner, routine(ran));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(handle.IsValid());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Runner"));
}

TEST_F(RoutineTest, StopRoutineAndStopAllFreeFramesAtOnce) {
  bool firstDestroyed = false;
  bool secondDestroyed = false;
  bool thirdDestroyed = false;
  int resumes = 0;
  RoutineHandle first = StartRoutine(owner, Forever(firstDestroyed, resumes));
  StartRoutine(owner, Forever(secondDestroyed, resumes));
  StartRoutine(owner, Forever(thirdDestroyed, resumes));
  // No step runs between a stop and its checks: a suspended routine is freed inside the call, not
  // in the next frame.
  StopRoutine(first);
  EXPECT_TRUE(firstDestroyed);
  EXPECT_FALSE(secondDestroyed);
  StopAllRoutines(owner);
  EXPECT_TRUE(secondDestroyed);
  EXPECT_TRUE(thirdDestroyed);
  StepFrames(1);
  EXPECT_EQ(resumes, 0);
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  bool destroyed = false;
  std::vector<std::string> log;
  RoutineHandle self;
  // The handle is passed by reference because it is assigned after StartRoutine returns, when the
  // body has already run to its first wait. A copy would still be empty.
  auto routine = [](RoutineHandle& own, bool& frameDestroyed, std::vector<std::string>& lines) -> Routine {
    FrameGuard guard(frameDestroyed);
    co_await NextFrame();
    // A running coroutine cannot have its frame destroyed under it, so the stop takes effect at
    // the next wait: "after stop" is still written, and the line after that wait is not reached.
    StopRoutine(own);
    lines.push_back("after stop");
    co_await NextFrame();
    lines.push_back("never");
  };
  self = StartRoutine(owner, routine(self, destroyed, log));
  StepFrames(3);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

TEST_F(RoutineTest, RoutineMayStopAnotherThatRunsLaterInTheSamePhase) {
  bool victimDestroyed = false;
  int victimResumes = 0;
  RoutineHandle victim;
  // The target is read by reference after the first wait. The victim does not exist yet when this
  // routine starts, but its handle is filled in before the first step.
  auto killer = [](RoutineHandle& target) -> Routine {
    co_await NextFrame();
    StopRoutine(target);
  };
  // Started before the victim, so it also resumes first in frame 1. The victim is removed while
  // the scheduler is going through its routines and must not be resumed, hence 0 resumes.
  StartRoutine(owner, killer(victim));
  victim = StartRoutine(owner, Forever(victimDestroyed, victimResumes));
  StepFrames(2);
  EXPECT_TRUE(victimDestroyed);
  EXPECT_EQ(victimResumes, 0);
}

TEST(RoutineTeardownTest, EngineTeardownFreesSuspendedFrames) {
  bool destroyed = false;
  bool nestedDestroyed = false;
  int resumes = 0;
  {
    // The flags are declared outside this block so that they outlive the engine, whose teardown
    // destroys the frames and so writes to them through the guards.
    Engine engine;
    Component& owner = GameObject::Create("Owner")->AddComponent<Component>();
    auto nested = [](bool& frameDestroyed) -> Routine {
      FrameGuard guard(frameDestroyed);
      // Keeps the nested routine suspended for good. Its frame belongs to a routine being awaited,
      // so freeing the parent has to free this one as well.
      co_await WaitUntil([] { return false; });
    };
    auto parent = [&nested](bool& wasDestroyed) -> Routine { co_await nested(wasDestroyed); };
    StartRoutine(owner, Forever(destroyed, resumes));
    StartRoutine(owner, parent(nestedDestroyed));
    engine.Step(kFrame);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(nestedDestroyed);
}

}  // namespace
