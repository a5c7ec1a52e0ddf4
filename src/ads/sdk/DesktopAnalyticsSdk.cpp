/*
 * Writes analytics calls as JSON lines. ActivateApp and LogAppEvent both go through WriteLine,
 * which opens the file on the first line and keeps it open. Init is separate: it only stores the
 * callback and arranges CompleteInit, and lines are written whether or not it has run.
 */
#include "ads/sdk/DesktopAnalyticsSdk.h"

#include <cstdio>
#include <ctime>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// An empty clock means the system clock; another one makes the written times predictable.
DesktopAnalyticsSdk::DesktopAnalyticsSdk(std::optional<std::filesystem::path> file, Clock clock)
    : _file(std::move(file)),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })),
      _self(std::make_shared<DesktopAnalyticsSdk*>(this)) {}

void DesktopAnalyticsSdk::Init(std::function<void()> onInitComplete) {
  // A second Init before completion replaces the first callback, which then never runs.
  _onInitComplete = std::move(onInitComplete);
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine == nullptr) {
    CompleteInit();  // no frames to wait for
    return;
  }
  // The task holds only a weak pointer to _self, which dies with this object, so a late completion
  // finds nothing to call.
  engine->Subsystem<engine::TaskScheduler>().Post([self = std::weak_ptr<DesktopAnalyticsSdk*>(_self)] {
    if (auto alive = self.lock()) (*alive)->CompleteInit();
  });
}

void DesktopAnalyticsSdk::CompleteInit() {
  _initialized = true;
  // Emptied before the call, so it runs once and may itself call Init without losing the new
  // callback.
  if (auto callback = std::exchange(_onInitComplete, nullptr)) callback();
}

void DesktopAnalyticsSdk::ActivateApp() { WriteLine("activation", "activateApp", std::nullopt, {}); }

void DesktopAnalyticsSdk::LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                      const AnalyticsParameters& parameters) {
  WriteLine("event", eventName, valueToSum, parameters);
}

std::string DesktopAnalyticsSdk::FormatTime(std::chrono::system_clock::time_point time) {
  // 1500 ms splits into second 1 and remainder 500, giving "1970-01-01T00:00:01.500Z".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis % 1000));
  return text;
}

void DesktopAnalyticsSdk::WriteLine(const char* kind, std::string_view name, std::optional<float> valueToSum,
                                    const AnalyticsParameters& parameters) {
  if (!_file || _failed) return;
  if (!_stream.is_open()) {
    // Append mode keeps the lines of earlier runs.
    _stream.open(*_file, std::ios::app);
    if (!_stream) {
      _failed = true;
      engine::Log::Warning("Analytics: cannot write " + _file->string() + "; no further lines are written");
      return;
    }
  }
  nlohmann::json values = nlohmann::json::object();
  for (const auto& parameter : parameters) {
    const auto& key = parameter.first;
    // Each alternative is assigned with its own type, so a bool stays true or false and a string
    // is quoted.
    std::visit([&values, &key](const auto& v) { values[key] = v; }, parameter.second);
  }
  nlohmann::json line = {{"time", FormatTime(_clock())}, {"kind", kind}, {"name", std::string(name)}};
  if (valueToSum) line["valueToSum"] = *valueToSum;
  line["parameters"] = std::move(values);
  _stream << line.dump() << '\n';
  _stream.flush();
}
