#pragma once
// Gate tuning: the field width a sliding gate travels over and the fans of directions that
// multiplying gates give their new balls.
#include <deque>
#include <utility>
#include <vector>

#include "data/IncreaseData.h"

class GateData {
 public:
  GateData() = default;
  GateData(float stageSizeX, float ballIncreaseAngle, std::vector<IncreaseData> increaseDatas);

  float StageSizeX() const { return _stageSizeX; }
  float BallIncreaseAngle() const { return _ballIncreaseAngle; }
  const std::vector<IncreaseData>& IncreaseDatas() const { return _increaseDatas; }

  // Angles in degrees for the balls of a gate of this count. A listed count returns its own
  // list (shared); a count under the largest listed one is an authoring fault and gets an
  // empty list plus a warning; a larger count gets an even fan inside _ballIncreaseAngle.
  const std::vector<float>& CreateAngleList(int count) const;

 private:
  float _stageSizeX = 5.36f;
  float _ballIncreaseAngle = 45.0f;
  std::vector<IncreaseData> _increaseDatas;
  // Generated fans, kept so CreateAngleList can hand out references like the listed ones.
  // A deque so earlier references stay valid as fans are added.
  mutable std::deque<std::pair<int, std::vector<float>>> _generated;
};
