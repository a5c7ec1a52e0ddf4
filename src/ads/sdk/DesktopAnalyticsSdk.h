#pragma once
// The analytics SDK of desktop and headless runs: each activation and app event becomes one
// JSON line appended to a file and flushed at once,
//   {"time":"2026-01-02T03:04:05.678Z","kind":"activation","name":"activateApp","parameters":{}}
//   {"time":"...","kind":"event","name":"<event name>","parameters":{"key":1}}
// (time in UTC; valueToSum only when given). Without a file nothing is written. Init
// completes in the next frame's Timers phase, as a real SDK's would come back later; a file
// that cannot be opened is reported once as a warning and then left alone.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "ads/sdk/AnalyticsSdk.h"

class DesktopAnalyticsSdk : public AnalyticsSdk {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit DesktopAnalyticsSdk(std::optional<std::filesystem::path> file, Clock clock = nullptr);

  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                   const AnalyticsParameters& parameters) override;

  // "2026-01-02T03:04:05.678Z"
  static std::string FormatTime(std::chrono::system_clock::time_point time);

 private:
  void CompleteInit();
  void WriteLine(const char* kind, std::string_view name, std::optional<float> valueToSum,
                 const AnalyticsParameters& parameters);

  std::optional<std::filesystem::path> _file;
  Clock _clock;
  std::ofstream _stream;
  bool _failed = false;
  bool _initialized = false;
  std::function<void()> _onInitComplete;
  std::shared_ptr<DesktopAnalyticsSdk*> _self;  //!< a posted completion finds out whether this still exists
};
