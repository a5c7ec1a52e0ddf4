#pragma once
// The analytics SDK as the game sees it: initialise (with a completion callback), is
// initialised, activate app, log app event. The SDK reads its own application identity; the
// game passes none.
//
// Implementations, chosen at start-up through SetCurrent:
//   - DesktopAnalyticsSdk: the default. Appends each activation and event as one JSON line to
//     a file (or nowhere), and completes its initialisation in a later frame.
//   - RecordingAnalyticsSdk: a fake for tests.
//   - On Android the real SDK would be bound through the vibrator's Java interop
//     (JavaEnvironment), its completion callback posted back to the main thread
//     (TaskScheduler::Post). Not built here.
// Main thread only; the completion callback runs on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk();

  virtual bool IsInitialized() const = 0;
  // onInitComplete runs once initialisation has finished.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                           const AnalyticsParameters& parameters) = 0;

  // The SDK the game talks to: the one set last, else a desktop one that writes no file.
  static AnalyticsSdk& Current();
  // Not owned; nullptr goes back to the default.
  static void SetCurrent(AnalyticsSdk* sdk);
};
