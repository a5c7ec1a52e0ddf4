// Taps and key presses arrive all match long: once the input lists have reached their size,
// applying a frame's events must not allocate.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

TEST(SteadyStateAllocationTest, FramesOfTapsAndKeysAllocateNothingOnceWarm) {
  Engine engine;
  InputSystem& input = engine.Subsystem<InputSystem>();
  int presses = 0;
  // A tap every other frame, a key going down and up with it, a drag in between.
  auto play = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      const bool down = frame % 2 == 0;
      input.FeedPointer(0, down, {100.0f + static_cast<float>(frame % 7), 200.0f});
      input.FeedKey(KeyCode::Space, down);
      engine.Step(1.0f / 60.0f);
      if (Input::GetMouseButtonDown(0)) ++presses;
    }
  };
  play(20);

  const std::uint64_t before = testing_support::AllocationCount();
  play(60);
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  EXPECT_EQ(presses, 40);
}

}  // namespace
