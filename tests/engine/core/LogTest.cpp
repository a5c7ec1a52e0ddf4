/*
 * Checks that log captures nest: entries go to the innermost live capture, and once it ends the
 * outer one records again, without having received what the inner one took.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogTest, CaptureRecordsEveryLevelAndNests) {
  LogCapture outer;
  Log::Debug("outer debug");
  {
    LogCapture inner;
    Log::Error("Type : InGameManager");
    EXPECT_TRUE(inner.Contains(LogLevel::Error, "InGameManager"));
    EXPECT_FALSE(inner.Contains(LogLevel::Warning, "InGameManager"));
  }
  Log::Warning("already loading");
  EXPECT_EQ(outer.Count(LogLevel::Debug), 1u);
  EXPECT_EQ(outer.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(outer.Count(LogLevel::Error), 0u) << "the inner capture kept its own entries";
}
