/*
 * Records analytics calls as text, and leaves completing Init to the test.
 */
#include "ads/sdk/RecordingAnalyticsSdk.h"

#include <algorithm>
#include <utility>

void RecordingAnalyticsSdk::CompleteInit() {
  _initialized = true;
  // Emptied first, so a second CompleteInit does not run it again.
  if (auto callback = std::exchange(_onInitComplete, nullptr)) callback();
}

int RecordingAnalyticsSdk::CountOf(const std::string& call) const {
  return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

bool RecordingAnalyticsSdk::IsInitialized() const {
  // Recording inside a const query is why _calls is mutable.
  _calls.emplace_back("IsInitialized()");
  return _initialized;
}

void RecordingAnalyticsSdk::Init(std::function<void()> onInitComplete) {
  _calls.emplace_back("Init()");
  _onInitComplete = std::move(onInitComplete);
}

void RecordingAnalyticsSdk::LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                        const AnalyticsParameters& parameters) {
  _calls.push_back("LogAppEvent(" + std::string(eventName) + ")");
  // Only the name enters the call line; values are kept here, in the same order.
  _events.push_back({std::string(eventName), valueToSum, parameters});
}
