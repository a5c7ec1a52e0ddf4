#pragma once
// Shared fixture for the tween tests: a fresh engine stepped at 1/60 s, and a plain float
// target that records nothing but its value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/DOTween.h"

namespace tween_test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct FloatTarget {
  float value = 0.0f;
  int writes = 0;
  engine::Tween To(float end, float duration) {
    return engine::DOTween::To([this] { return value; },
                               [this](float v) {
                                 value = v;
                                 ++writes;
                               },
                               end, duration)
        .SetEase(engine::Ease::Linear);
  }
};

class TweenFixture : public ::testing::Test {
 protected:
  // Runs n frames; frame numbers count from 1 (the first Step is frame 1).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      engine.Step(kFrame);
    }
  }
  // Records "name@frame" when called.
  std::function<void()> Mark(std::string name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(frame)); };
  }

  engine::Engine engine;
  int frame = 0;
  std::vector<std::string> events;
};

}  // namespace tween_test
