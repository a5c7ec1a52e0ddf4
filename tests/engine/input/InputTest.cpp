/*
 * Feeds pointer and key events into the engine's static input calls and checks what game code
 * reads back frame by frame. A fed event only waits in a queue; engine.Step applies it, so the
 * order is feed, step, read, and an edge has to be read before the following step. ScriptedTouch
 * does its own stepping. The later fixture installs a pointer capture, which takes pointer events
 * away from the game, and checks what the game sees when that capture starts and ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedTouch.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Holds one frame's readings. Sample and the expected table fill it by position, so a change to
// the member order has to be made in both places.
struct Frame {
  bool down, held, up;
  int touches;
};

// Call it once after each Step: the down and up values belong to the current frame only and are
// gone after the next step.
Frame Sample() {
  return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), Input::TouchCount()};
}

// GoogleTest builds a new fixture for each test, so every test here starts with its own engine and
// no input left from an earlier one.
class InputTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(InputTest, FedEventsShowAtTheNextInputPhaseNotBefore) {
  Input::FeedPointer(0, true, {10, 20});
  // Read before any step, so the queued press must still be invisible, both as a button and as a
  // touch.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 0);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
}

TEST_F(InputTest, DownAndUpEdgesLastExactlyOneFrame) {
  std::vector<Frame> frames;
  Input::FeedPointer(0, true, {5, 5});
  for (int i = 0; i < 3; ++i) {
    engine.Step(kFrame);
    frames.push_back(Sample());
  }
  // The release is fed after three held frames, so it shows in the fourth sample: up is true, held
  // is already false, and the touch count drops to 0 only in the fifth.
  Input::FeedPointer(0, false, {5, 5});
  for (int i = 0; i < 2; ++i) {
    engine.Step(kFrame);
    frames.push_back(Sample());
  }
  const std::vector<Frame> expected = {
      {true, true, false, 1},   {false, true, false, 1},
      {false, true, false, 1},  {false, false, true, 1},  // the ended touch is still listed in its last frame
      {false, false, false, 0},
  };
  // ASSERT rather than EXPECT, because the loop below indexes expected with the size of frames and
  // would run past its end on a mismatch.
  ASSERT_EQ(frames.size(), expected.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].down, expected[i].down) << "frame " << i;
    EXPECT_EQ(frames[i].held, expected[i].held) << "frame " << i;
    EXPECT_EQ(frames[i].up, expected[i].up) << "frame " << i;
    EXPECT_EQ(frames[i].touches, expected[i].touches) << "frame " << i;
  }
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreNotLost) {
  Input::FeedPointer(0, true, {1, 1});
  // Press and release of one pointer wait in the same queue. The first step may apply only the
  // press; the release is kept for the second, otherwise a quick tap would never show as a down
  // edge.
  Input::FeedPointer(0, false, {1, 1});
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
  // Finger id 3 is used with touch index 0 below, which shows that GetTouch takes a position in
  // the list and not a finger id.
  ScriptedTouch finger(engine, 3);
  finger.Down({100, 100});
  // No Step is needed here: Down has already run the frame that makes the touch visible.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  // A frame without a new event turns Began into Stationary, though the finger is still down.
  finger.Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  finger.Move({130, 90});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the new position minus the last one: (130 - 100, 90 - 100) = (30, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
  EXPECT_EQ(Input::MousePosition(), Vector2(130, 90));
  finger.Up();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredEverywhere) {
  Input::SetMultiTouchEnabled(false);
  Input::FeedPointer(0, true, {10, 10});
  engine.Step(kFrame);
  Input::FeedPointer(1, true, {300, 300});
  engine.Step(kFrame);
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 10));

  // The first finger lifts while the second stays: the second does not take over...
  Input::FeedPointer(0, false, {10, 10});
  engine.Step(kFrame);
  // Finger 1 has been down all along, so this is a drag and not a new press. It must not be
  // promoted to the mouse although finger 0 is gone.
  Input::FeedPointer(1, true, {310, 310});
  engine.Step(kFrame);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // ...and its release produces no edge.
  Input::FeedPointer(1, false, {310, 310});
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // Once it is up, a new press counts again.
  Input::FeedPointer(1, true, {50, 50});
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, WithMultiTouchOnBothFingersAreListedAndTheMouseFollowsTheFirst) {
  // Checks the default of a new engine, which also shows that switching multi-touch off in another
  // test does not carry over.
  ASSERT_TRUE(Input::MultiTouchEnabled());
  Input::FeedPointer(0, true, {10, 10});
  Input::FeedPointer(1, true, {300, 300});
  // Presses of two different pointers are applied in the same step, unlike a press and release of
  // one pointer, which take two.
  engine.Step(kFrame);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 10));
  Input::FeedPointer(1, false, {300, 300});
  engine.Step(kFrame);
  // Only the first finger drives mouse button 0, so lifting the second gives no up edge and the
  // button stays held.
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeyDownIsOneFrameAndHeldUntilReleased) {
  Input::FeedKey(KeyCode::Escape, true);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::FeedKey(KeyCode::Escape, false);
  Input::FeedKey(KeyCode::Escape, true);  // a second press before the next frame waits its turn
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, HoveringMouseMovesTheCursorOnly) {
  // A pointer reported as not down, with no press before it, is a hover: it moves the cursor but
  // makes no touch and no up edge.
  Input::FeedPointer(0, false, {42, 24});
  engine.Step(kFrame);
  EXPECT_EQ(Input::MousePosition(), Vector2(42, 24));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ScriptedTapTakesPressHoldAndReleaseFrames) {
  const auto start = engine.FrameCount();
  ScriptedTouch(engine).Tap({1, 2}, 2);
  // One press frame, two hold frames and one release frame make 4. Tap returns right after the
  // release frame, so the up edge can still be read below.
  EXPECT_EQ(engine.FrameCount() - start, 4);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Uses TEST instead of TEST_F so that no engine is alive. The static calls must then answer with
// zero or false and ignore what is fed.
TEST(InputWithoutEngine, ReadsNothingAndDropsFeeds) {
  Input::FeedPointer(0, true, {1, 1});
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace

// --- pointer capture ------------------------------------------------------------------------

namespace {

struct Captured {
  int pointerId;
  bool down;
  Vector2 position;
};

class InputCaptureTest : public ::testing::Test {
 protected:
  // Called inside the tests, not in a SetUp, so that each test chooses whether events are queued
  // before or after the capture begins.
  void Capture() {
    InputSystem::Current()->SetPointerCapture([this](int id, bool down, Vector2 position) {
      captured.push_back({id, down, position});
    });
  }
  Engine engine;
  std::vector<Captured> captured;
};

TEST_F(InputCaptureTest, CapturedPointerEventsGoToTheCaptureAndTheGameSeesNone) {
  Capture();
  EXPECT_TRUE(InputSystem::Current()->IsCaptured());
  Input::FeedPointer(0, true, {30, 40});
  Input::FeedKey(KeyCode::Escape, true);
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  // Only the pointer event arrives here; the Escape press reaches neither the game nor the capture
  // callback.
  ASSERT_EQ(captured.size(), 1u);
  EXPECT_TRUE(captured[0].down);
  EXPECT_EQ(captured[0].position, Vector2(30, 40));
}

TEST_F(InputCaptureTest, WhatWasHeldWhenTheCaptureBeganIsReleasedForTheGame) {
  Input::FeedPointer(0, true, {5, 5});
  Input::FeedKey(KeyCode::Escape, true);
  engine.Step(kFrame);
  Input::FeedPointer(0, true, {6, 6});  // a drag still queued when the capture begins
  Capture();
  engine.Step(kFrame);
  // The first step after the capture begins gives the game up edges for whatever it saw as held,
  // so no button or key stays stuck down. The queued drag to (6, 6) does not undo that.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  engine.Step(kFrame);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(captured.empty()) << "the release is the game's, not the capture's";
}

TEST_F(InputCaptureTest, AfterTheCaptureEndsTheGameSeesNewPointersAgain) {
  Capture();
  Input::FeedPointer(0, true, {5, 5});
  // Passing nullptr ends the capture before any step has run. The press fed during the capture
  // still must not reach the game afterwards.
  InputSystem::Current()->SetPointerCapture(nullptr);
  Input::FeedPointer(0, false, {5, 5});
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "a release of a press the game never saw is a hover";
  Input::FeedPointer(0, true, {7, 7});
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
