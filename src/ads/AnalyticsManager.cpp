/*
 * Gives app events and activations one way into the analytics SDK. Awake and each resume share
 * AnalyticsInitialize, which leaves the first activation to the completion callback.
 */
#include "ads/AnalyticsManager.h"

#include <functional>
#include <optional>

#include "engine/core/Log.h"

namespace {

// One callback for every initialisation, made on first use.
const std::function<void()>& InitCompleteCallback() {
  // Captures nothing and looks the SDK up when it runs, so it does not depend on a component still
  // existing.
  static const std::function<void()> callback = [] { AnalyticsSdk::Current().ActivateApp(); };
  return callback;
}

}  // namespace

void AnalyticsManager::LogAppEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  AnalyticsSdk::Current().LogAppEvent(eventName, std::nullopt, parameters);
  engine::Log::Debug(kLogPrefix + eventName);
}

void AnalyticsManager::Awake() { AnalyticsInitialize(); }

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (!paused) AnalyticsInitialize();
}

void AnalyticsManager::AnalyticsInitialize() {
  AnalyticsSdk& sdk = AnalyticsSdk::Current();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  sdk.Init(InitCompleteCallback());
}
