/*
 * Holds the single pointer that selects the Java environment, and builds the desktop one only when
 * first needed.
 */
#include "audio/java/JavaEnvironment.h"

#include "audio/java/DesktopJavaEnvironment.h"

namespace {
JavaEnvironment* current = nullptr;
}  // namespace

JavaEnvironment& JavaEnvironment::Current() {
  if (current != nullptr) return *current;
  static DesktopJavaEnvironment desktop;
  return desktop;
}

void JavaEnvironment::SetCurrent(JavaEnvironment* environment) { current = environment; }
