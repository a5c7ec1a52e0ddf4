/*
 * Checks when the analytics manager reports app activations and how the desktop SDK writes them
 * down. The fixture's tests compare the calls a recording SDK receives: on creation the manager
 * asks whether the SDK is initialised, then either starts it and waits for the completion or
 * activates at once, and later resumes activate again. The desktop tests use the SDK without a
 * manager, with a fixed clock and a temporary folder where output matters, and read the JSON lines
 * back. Its initialisation completes through the engine's frames, so those tests need a platform.
 */
#include "ads/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/sdk/DesktopAnalyticsSdk.h"
#include "ads/sdk/RecordingAnalyticsSdk.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // Adding the component wakes the manager at once, so its first SDK calls are already recorded
  // when this returns, without a frame.
  AnalyticsManager& Create() { return engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>(); }

  // Declared before the platform and therefore destroyed after it, so the SDK still exists while
  // the engine is torn down.
  RecordingAnalyticsSdk sdk;
  engine::HeadlessPlatform platform;
};

TEST_F(AnalyticsManagerTest, NotYetInitialisedItInitialisesOnceAndActivatesAfterTheCompletion) {
  Create();
  EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"IsInitialized()", "Init()"}));
  // The recording SDK completes only on request, so these frames show that the activation hangs on
  // the completion and not on time passing.
  platform.RunFrames(10);
  EXPECT_EQ(sdk.CountOf("ActivateApp()"), 0) << "not before the SDK has finished";
  sdk.CompleteInit();
  EXPECT_EQ(sdk.CountOf("ActivateApp()"), 1);
  EXPECT_EQ(sdk.CountOf("Init()"), 1);
}

TEST_F(AnalyticsManagerTest, AlreadyInitialisedItActivatesAtOnce) {
  sdk.SetInitialized(true);
  Create();
  EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"IsInitialized()", "ActivateApp()"}));
}

TEST_F(AnalyticsManagerTest, EachResumeActivatesOnceAndAPauseNothing) {
  Create();
  sdk.CompleteInit();
  platform.RunFrames(1);
  platform.SetApplicationPaused(true);
  EXPECT_EQ(sdk.CountOf("ActivateApp()"), 1);
  platform.SetApplicationPaused(false);
  EXPECT_EQ(sdk.CountOf("ActivateApp()"), 2);
  platform.SetApplicationPaused(true);
  platform.SetApplicationPaused(false);
  EXPECT_EQ(sdk.CountOf("ActivateApp()"), 3);
}

TEST_F(AnalyticsManagerTest, ASecondInstanceInALaterSceneActivatesAgainOnCreation) {
  Create();
  sdk.CompleteInit();
  // The SDK is initialised by now, so the second manager skips Init and activates directly: one
  // activation from the completion plus one from here makes 2.
  Create();
  EXPECT_EQ(sdk.CountOf("ActivateApp()"), 2);
  EXPECT_EQ(sdk.CountOf("Init()"), 1);
}

TEST_F(AnalyticsManagerTest, LogAppEventSendsWithoutAValueAndLogsTheName) {
  engine::LogCapture log;
  // Called with no manager created, as the method is static. The explicit int64_t selects the
  // integer type among the parameter types.
  AnalyticsManager::LogAppEvent("stage_clear", {{"stage", std::int64_t{3}}});
  ASSERT_EQ(sdk.Events().size(), 1u);
  EXPECT_EQ(sdk.Events()[0].name, "stage_clear");
  // An absent value is not the same as 0: nothing must be sent for summing.
  EXPECT_FALSE(sdk.Events()[0].valueToSum.has_value());
  EXPECT_EQ(sdk.Events()[0].parameters, (AnalyticsParameters{{"stage", std::int64_t{3}}}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, std::string(AnalyticsManager::kLogPrefix) + "stage_clear"));
}

// --- the desktop SDK ------------------------------------------------------------------------

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::chrono::system_clock::time_point FixedTime() {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(1767323045678));  // 2026-01-02T03:04:05.678Z
}

TEST(DesktopAnalyticsSdkTest, FormatsTimeInUtcWithMilliseconds) {
  EXPECT_EQ(DesktopAnalyticsSdk::FormatTime(FixedTime()), "2026-01-02T03:04:05.678Z");
}

TEST(DesktopAnalyticsSdkTest, InitCompletesInALaterFrame) {
  engine::HeadlessPlatform platform;
  DesktopAnalyticsSdk sdk(std::nullopt);
  int completions = 0;
  sdk.Init([&completions] { ++completions; });
  // Init only posts the completion; both the flag and the callback change in the next frame.
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(completions, 0);
  platform.RunFrame();
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(completions, 1);
}

TEST(DesktopAnalyticsSdkTest, ACompletionPostedForAnSdkThatIsGoneIsDropped) {
  engine::HeadlessPlatform platform;
  int completions = 0;
  {
    // The inner scope destroys the SDK while its completion is still waiting in the platform, and
    // the next frame must not call back into it.
    DesktopAnalyticsSdk sdk(std::nullopt);
    sdk.Init([&completions] { ++completions; });
  }
  platform.RunFrame();
  EXPECT_EQ(completions, 0);
}

TEST(DesktopAnalyticsSdkTest, AppendsOneFlushedJsonLinePerActivationAndEvent) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / DesktopAnalyticsSdk::kFileName;
  {
    // The earlier line is closed and on disk before the SDK opens the file, so finding it again
    // proves appending rather than overwriting.
    std::ofstream earlier(file);
    earlier << "{\"earlier\":true}\n";
  }
  DesktopAnalyticsSdk sdk(file, FixedTime);
  sdk.ActivateApp();
  // Read while the SDK is still alive, so a line left in its buffer would be missing here.
  EXPECT_EQ(ReadLines(file).size(), 2u) << "flushed per line";
  // The parameters are passed as stat, level, max but written in key order: level, max, stat. The
  // value 2.5 is exact in a float, so it prints without stray digits.
  sdk.LogAppEvent("level_up", 2.5f, {{"stat", std::string("attack")}, {"level", std::int64_t{4}}, {"max", false}});
  EXPECT_EQ(ReadLines(file),
            (std::vector<std::string>{
                "{\"earlier\":true}",
                R"({"kind":"activation","name":"activateApp","parameters":{},"time":"2026-01-02T03:04:05.678Z"})",
                R"({"kind":"event","name":"level_up","parameters":{"level":4,"max":false,"stat":"attack"},)"
                R"("time":"2026-01-02T03:04:05.678Z","valueToSum":2.5})"}));
}

TEST(DesktopAnalyticsSdkTest, AFileThatCannotBeOpenedIsReportedOnce) {
  testing_support::TempDir dir;
  // The parent folder does not exist, so opening fails; the SDK warns once for two activations and
  // does not create the folder.
  DesktopAnalyticsSdk sdk(dir.Path() / "missing" / DesktopAnalyticsSdk::kFileName);
  engine::LogCapture log;
  sdk.ActivateApp();
  sdk.ActivateApp();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

}  // namespace
