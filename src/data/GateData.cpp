/*
 * Finds the fan of angles for a gate's count: listed fans first, then fans generated earlier, and
 * a new one only when both searches fail.
 */
#include "data/GateData.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

GateData::GateData(float stageSizeX, float ballIncreaseAngle, std::vector<IncreaseData> increaseDatas)
    : _stageSizeX(stageSizeX), _ballIncreaseAngle(ballIncreaseAngle), _increaseDatas(std::move(increaseDatas)) {}

const std::vector<float>& GateData::CreateAngleList(int count) const {
  static const std::vector<float> kEmpty;
  int maxCount = 0;
  for (const IncreaseData& data : _increaseDatas) {
    if (data.Count() == count) return data.Angles();
    if (data.Count() > maxCount) maxCount = data.Count();
  }
  // With no listed fans maxCount stays 0, so only a count of 0 or less ends here.
  if (maxCount >= count) {
    engine::Log::Warning(std::to_string(count) + "に増殖するゲートです");
    return kEmpty;
  }
  for (const auto& [generatedCount, angles] : _generated) {
    if (generatedCount == count) return angles;
  }
  const float angle = _ballIncreaseAngle;
  const float step = angle / static_cast<float>(count + 1);
  std::vector<float> angles;
  angles.reserve(static_cast<std::size_t>(count));
  // The fan is cut into count + 1 gaps, which keeps its two edges free: 45 degrees and a count of
  // 2 give a step of 15 and the angles -7.5 and 7.5.
  for (int j = 1; j <= count; ++j) angles.push_back(static_cast<float>(j) * step - angle * 0.5f);
  _generated.emplace_back(count, std::move(angles));
  return _generated.back().second;
}
