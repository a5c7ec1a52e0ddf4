/*
 * Moves a displayed number to a target, one step per frame. Each step stores its number in _value,
 * so a count stopped midway leaves the start for the next one.
 */
#include "ui/AnimationCountText.h"

#include "common/Format.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void AnimationCountText::Configure(const Setup& setup) { _setup = setup; }

void AnimationCountText::Initialize(std::int64_t value) {
  _value = value;
  SetText(value);
}

void AnimationCountText::SetText(std::int64_t value) { _setup.text->SetText(Format::Integer(value)); }

void AnimationCountText::StartCountUp(std::int64_t afterValue, float time) {
  if (_countUpRoutine.IsValid()) engine::StopRoutine(_countUpRoutine);
  _countUpRoutine = engine::StartRoutine(*this, CountUp(afterValue, time));
}

engine::Routine AnimationCountText::CountUp(std::int64_t afterValue, float time) {
  const std::int64_t start = _value;
  float elapsed = 0.0f;
  // A NaN time fails this test and ends the count at once.
  while (elapsed < time) {
    // A signed distance, so counting down works too: from 100 to 40 over 2 s, at 0.5 s it is -15
    // and 85 shows.
    const float progress = elapsed / time * static_cast<float>(afterValue - start);
    _value = start + static_cast<std::int64_t>(progress);
    SetText(_value);
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // Assigned outright, since the last step in the loop falls short of the target.
  _value = afterValue;
  SetText(_value);
}
