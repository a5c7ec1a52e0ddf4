#pragma once
// A recorded OS bridge for the vibration tests: the recording Java environment is current and
// the bridge is made afresh from it, at the API level the test asks for.
#include <string>
#include <vector>

#include "audio/AndroidVibration.h"
#include "audio/java/JavaEnvironment.h"
#include "audio/java/RecordingJavaEnvironment.h"

namespace vibration_testing {

using CallKind = RecordingJavaEnvironment::CallKind;

struct RecordedBridge {
  explicit RecordedBridge(int apiLevel = 26) : java(apiLevel) {
    JavaEnvironment::SetCurrent(&java);
    AndroidVibration::ResetInstance();
  }
  ~RecordedBridge() {
    AndroidVibration::ResetInstance();
    JavaEnvironment::SetCurrent(nullptr);
  }
  RecordedBridge(const RecordedBridge&) = delete;
  RecordedBridge& operator=(const RecordedBridge&) = delete;

  std::vector<RecordingJavaEnvironment::Call> Vibrates() const { return java.CallsNamed(CallKind::Method, "vibrate"); }
  std::vector<RecordingJavaEnvironment::Call> OneShots() const {
    return java.CallsNamed(CallKind::StaticMethod, "createOneShot");
  }

  RecordingJavaEnvironment java;
};

}  // namespace vibration_testing
