// Taps and key presses arrive all match long: once the input lists have reached their size,
// applying a frame's events must not allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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

  const long before = allocations.load();
  play(60);
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(presses, 40);
}

}  // namespace
