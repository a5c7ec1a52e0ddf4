#pragma once
// Haptic feedback for hits, in three strengths. Lives for the whole run (from the setup scene
// on). Each strength has its own rate limit: a request passes at most once per 0.1 s of
// scaled game time (the countdowns stand still at time scale 0), and a muted or limited request
// is dropped without arming anything. Passing requests go to AndroidVibration.
#include "common/SingletonComponent.h"

class Vibration : public SingletonComponent<Vibration> {
 public:
  void WeakVibration();
  void MiddleVibration();
  void StrongVibration();

  void Update() override;

  // Seconds a strength stays blocked after it reached the OS.
  static constexpr float kVibrationWaitTime = 0.1f;

 private:
  // Whether a request may pass now; arms the countdown when it does.
  bool TryPass(float& waitTime);

  // Count down without a floor: long idle periods leave them far below 0.
  float _weakVibrationWaitTime = 0.0f;
  float _middleVibrationWaitTime = 0.0f;
  float _strongVibrationWaitTime = 0.0f;

 public:
  // Written by the setup scene from the saved flag and by the title screen's button.
  bool _muteVibration = false;
};
