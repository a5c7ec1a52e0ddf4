#pragma once
// Paddle movement tuning: the gain towards the target and the distance at which it snaps.

class BarData {
 public:
  BarData() = default;
  BarData(float speed, float stopDistance) : _speed(speed), _stopDistance(stopDistance) {}

  float Speed() const { return _speed; }
  float StopDistance() const { return _stopDistance; }

 private:
  float _speed = 1.0f;
  float _stopDistance = 0.1f;
};
