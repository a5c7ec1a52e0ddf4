/*
 * Builds a ball tuning record from eight floats, stored as given without a range check. The
 * compiler cannot notice two swapped arguments, so callers must keep the declared order.
 */
#include "data/BallData.h"

BallData::BallData(float speed, float waitTime, float deadLineBottom, float deadLineTop,
                   float ballFadeOutTimePassingGate, float barReflectBallRadius, float fireAngleMax,
                   float fireAngleMaxMoveVector)
    : _speed(speed),
      _waitTime(waitTime),
      _deadLineBottom(deadLineBottom),
      _deadLineTop(deadLineTop),
      _ballFadeOutTimePassingGate(ballFadeOutTimePassingGate),
      _barReflectBallRadius(barReflectBallRadius),
      _fireAngleMax(fireAngleMax),
      _fireAngleMaxMoveVector(fireAngleMaxMoveVector) {}
