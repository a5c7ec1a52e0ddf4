/*
 * Counts three independent cooldowns down each frame and forwards a request only when its own
 * cooldown has run out.
 */
#include "audio/Vibration.h"

#include "audio/AndroidVibration.h"
#include "engine/core/Time.h"

void Vibration::Update() {
  const float deltaTime = engine::Time::DeltaTime();
  _weakVibrationWaitTime -= deltaTime;
  _middleVibrationWaitTime -= deltaTime;
  _strongVibrationWaitTime -= deltaTime;
}

bool Vibration::TryPass(float& waitTime) {
  if (_muteVibration || waitTime > 0.0f) return false;
  // Armed at 0.1, frames of 0.04 s leave 0.06, 0.02 and then -0.02, so requests pass again after
  // the third.
  waitTime = kVibrationWaitTime;
  return true;
}

void Vibration::WeakVibration() {
  if (TryPass(_weakVibrationWaitTime)) AndroidVibration::Instance()->WeakVibration();
}

void Vibration::MiddleVibration() {
  if (TryPass(_middleVibrationWaitTime)) AndroidVibration::Instance()->MiddleVibration();
}

void Vibration::StrongVibration() {
  if (TryPass(_strongVibrationWaitTime)) AndroidVibration::Instance()->StrongVibration();
}
