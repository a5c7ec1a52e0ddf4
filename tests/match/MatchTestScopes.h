#pragma once
// Outside state a match fixture sets up before its engine and tears down after it: declare
// these members before the HeadlessPlatform, since components torn down with the engine may
// still read them.
#include <memory>

#include "audio/AndroidVibration.h"
#include "audio/java/JavaEnvironment.h"
#include "audio/java/RecordingJavaEnvironment.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace match_test {

// A fresh in-memory preference store for the fixture's life.
struct PrefsScope {
  PrefsScope() { engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>()); }
  ~PrefsScope() { engine::PlayerPrefs::SetStore(nullptr); }
  PrefsScope(const PrefsScope&) = delete;
  PrefsScope& operator=(const PrefsScope&) = delete;
};

// The OS vibrator, recorded.
struct JavaScope {
  RecordingJavaEnvironment java;
  JavaScope() {
    JavaEnvironment::SetCurrent(&java);
    AndroidVibration::ResetInstance();
  }
  ~JavaScope() {
    AndroidVibration::ResetInstance();
    JavaEnvironment::SetCurrent(nullptr);
  }
  JavaScope(const JavaScope&) = delete;
  JavaScope& operator=(const JavaScope&) = delete;
};

}  // namespace match_test
