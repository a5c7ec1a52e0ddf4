#pragma once
// A whole number on a text element that can count up (or down) to a new value over a time.
// The count runs once per frame from the value shown when it starts; a new count stops the
// running one and starts from wherever that one had reached.
#include <cstdint>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class AnimationCountText : public engine::Component {
 public:
  struct Setup {
    engine::Text* text = nullptr;
  };
  void Configure(const Setup& setup);

  void Initialize(std::int64_t value);
  // Writes value (plain decimal, "-" for negatives) without changing the held value.
  void SetText(std::int64_t value);
  // The first step runs at once, so the start value shows in this frame; time <= 0 (or not a
  // number) shows the target at once.
  void StartCountUp(std::int64_t afterValue, float time);

  std::int64_t Value() const { return _value; }
  bool IsCounting() const { return _countUpRoutine.IsRunning(); }

 private:
  engine::Routine CountUp(std::int64_t afterValue, float time);

  Setup _setup;
  std::int64_t _value = 0;
  engine::RoutineHandle _countUpRoutine;
};
