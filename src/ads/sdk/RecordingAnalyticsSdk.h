#pragma once
// An analytics SDK for tests: records every call in order ("IsInitialized()", "Init()",
// "ActivateApp()", "LogAppEvent(name)" with its parameters kept beside), answers
// IsInitialized as set, and keeps the completion callback of Init until the test runs it
// with CompleteInit. While it lives it is AnalyticsSdk::Current().
#include <functional>
#include <string>
#include <vector>

#include "ads/sdk/AnalyticsSdk.h"

class RecordingAnalyticsSdk : public AnalyticsSdk {
 public:
  struct Event {
    std::string name;
    std::optional<float> valueToSum;
    AnalyticsParameters parameters;
  };

  RecordingAnalyticsSdk() { AnalyticsSdk::SetCurrent(this); }

  void SetInitialized(bool initialized) { _initialized = initialized; }
  // Marks the SDK initialised and runs the pending callback, if any.
  void CompleteInit();
  bool HasPendingInit() const { return static_cast<bool>(_onInitComplete); }

  const std::vector<std::string>& Calls() const { return _calls; }
  int CountOf(const std::string& call) const;
  const std::vector<Event>& Events() const { return _events; }

  bool IsInitialized() const override;
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override { _calls.emplace_back("ActivateApp()"); }
  void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                   const AnalyticsParameters& parameters) override;

 private:
  mutable std::vector<std::string> _calls;
  std::vector<Event> _events;
  std::function<void()> _onInitComplete;
  bool _initialized = false;
};
