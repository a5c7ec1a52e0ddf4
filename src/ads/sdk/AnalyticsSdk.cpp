/*
 * Holds the process-wide choice of SDK, with a desktop one as fallback.
 */
#include "ads/sdk/AnalyticsSdk.h"

#include "ads/sdk/DesktopAnalyticsSdk.h"

namespace {

AnalyticsSdk* current = nullptr;

}  // namespace

AnalyticsSdk::~AnalyticsSdk() {
  // An SDK already replaced leaves its successor in place.
  if (current == this) current = nullptr;
}

AnalyticsSdk& AnalyticsSdk::Current() {
  if (current != nullptr) return *current;
  static DesktopAnalyticsSdk fallback{std::nullopt};
  return fallback;
}

void AnalyticsSdk::SetCurrent(AnalyticsSdk* sdk) { current = sdk; }
