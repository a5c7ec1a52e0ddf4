#pragma once
// Connects the game to the analytics SDK: on creation and on every resume it initialises the
// SDK if needed and reports one app activation (after the initialisation has finished, the
// first time). Nothing is checked: the completion callback activates the app whatever the
// outcome. A scene component with no state of its own; the boot scene's root keeps one.
#include <string>

#include "ads/sdk/AnalyticsSdk.h"
#include "engine/core/Component.h"

class AnalyticsManager : public engine::Component {
 public:
  // The log line's prefix, before the event name.
  static constexpr const char* kLogPrefix = "AnalyticsSdk.LogAppEvent: ";

  // Sends the app event with no value to sum, then logs it.
  static void LogAppEvent(const std::string& eventName, const AnalyticsParameters& parameters);

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  static void AnalyticsInitialize();
};
