#pragma once
// The Java environment of desktop builds: the simulated Android of the recording environment
// at API level 26, keeping nothing, and writing each vibration and cancel to the debug log so a
// player at a desk can see when the phone would buzz.
#include "audio/java/RecordingJavaEnvironment.h"

class DesktopJavaEnvironment : public RecordingJavaEnvironment {
 public:
  static constexpr int kApiLevel = 26;

  DesktopJavaEnvironment() : RecordingJavaEnvironment(kApiLevel) {}

 protected:
  void OnCall(const Call& call) override;
};
