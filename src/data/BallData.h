#pragma once
// Ball tuning: how fast a ball flies, how long it ignores blocks after a hit, where it leaves
// play and how paddles steer it. Read-only once loaded.

class BallData {
 public:
  BallData() = default;
  BallData(float speed, float waitTime, float deadLineBottom, float deadLineTop, float ballFadeOutTimePassingGate,
           float barReflectBallRadius, float fireAngleMax, float fireAngleMaxMoveVector);

  float Speed() const { return _speed; }
  float WaitTime() const { return _waitTime; }
  float DeadLineBottom() const { return _deadLineBottom; }
  float DeadLineTop() const { return _deadLineTop; }
  float BallFadeOutTimePassingGate() const { return _ballFadeOutTimePassingGate; }
  float BarReflectBallRadius() const { return _barReflectBallRadius; }
  float FireAngleMax() const { return _fireAngleMax; }
  float FireAngleMaxMoveVector() const { return _fireAngleMaxMoveVector; }

 private:
  float _speed = 0.085f;
  float _waitTime = 0.05f;
  float _deadLineBottom = 0.0f;
  float _deadLineTop = 0.0f;
  float _ballFadeOutTimePassingGate = 0.05f;
  float _barReflectBallRadius = 60.0f;
  float _fireAngleMax = 45.0f;
  float _fireAngleMaxMoveVector = 3.6f;
};
