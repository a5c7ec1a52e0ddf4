/*
 * Checks how GateData answers a request for a fan of angles: from its own list, by an even spread
 * it works out, or with an empty list and a warning.
 */
#include "data/GateData.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(GateDataTest, DefaultsMatchAFreshRecord) {
  const GateData data;
  EXPECT_EQ(data.StageSizeX(), 5.36f);
  EXPECT_EQ(data.BallIncreaseAngle(), 45.0f);
  EXPECT_TRUE(data.IncreaseDatas().empty());
}

TEST(GateDataTest, GeneratedFansSpreadEvenlyInsideTheAngle) {
  const GateData data;
  // The step is 45 / (count + 1) and the first angle is one step above -22.5. For 2 the step is
  // 15, giving -7.5 and 7.5.
  EXPECT_EQ(data.CreateAngleList(2), (std::vector<float>{-7.5f, 7.5f}));
  EXPECT_EQ(data.CreateAngleList(3), (std::vector<float>{-11.25f, 0.0f, 11.25f}));
  EXPECT_EQ(data.CreateAngleList(4), (std::vector<float>{-13.5f, -4.5f, 4.5f, 13.5f}));
  // Earlier answers stay valid as new fans are made.
  const std::vector<float>& two = data.CreateAngleList(2);
  for (int count = 5; count < 40; ++count) data.CreateAngleList(count);
  EXPECT_EQ(two, (std::vector<float>{-7.5f, 7.5f}));
}

TEST(GateDataTest, ListedCountsShareTheirListUnlistedSmallerCountsWarn) {
  // Counts 3 and 5 are listed. 4 lies below the largest listed count, so it warns and stays empty;
  // 6 lies above it and is generated.
  const GateData data(5.36f, 45.0f, {IncreaseData(3, {-20.0f, 0.0f, 20.0f}), IncreaseData(5, {1, 2, 3, 4, 5})});
  engine::LogCapture capture;
  EXPECT_EQ(&data.CreateAngleList(3), &data.IncreaseDatas()[0].Angles());
  EXPECT_TRUE(data.CreateAngleList(4).empty());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "4に増殖するゲートです"));
  const std::vector<float>& six = data.CreateAngleList(6);
  ASSERT_EQ(six.size(), 6u);
  EXPECT_FLOAT_EQ(six.front(), 45.0f / 7.0f - 22.5f);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
