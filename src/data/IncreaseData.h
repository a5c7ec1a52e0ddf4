#pragma once
// An explicit fan of angles for multiplying gates of one count.
#include <utility>
#include <vector>

class IncreaseData {
 public:
  IncreaseData() = default;
  IncreaseData(int count, std::vector<float> angles) : _count(count), _angles(std::move(angles)) {}

  int Count() const { return _count; }
  const std::vector<float>& Angles() const { return _angles; }

 private:
  int _count = 0;
  std::vector<float> _angles;
};
