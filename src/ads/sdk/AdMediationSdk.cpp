/*
 * Keeps the game's chosen SDK and a list of the instances in existence, which the constructor and
 * destructor maintain.
 */
#include "ads/sdk/AdMediationSdk.h"

#include <algorithm>
#include <vector>

#include "ads/sdk/AdSimulator.h"
#include "engine/core/Engine.h"

namespace {

AdMediationSdk* current = nullptr;
std::vector<const AdMediationSdk*> live;

}  // namespace

AdMediationSdk& AdMediationSdk::Current() {
  if (current != nullptr) return *current;
  return engine::Engine::Current().Subsystem<AdSimulator>();
}

void AdMediationSdk::SetCurrent(AdMediationSdk* sdk) { current = sdk; }

AdMediationSdk::AdMediationSdk() { live.push_back(this); }

AdMediationSdk::~AdMediationSdk() {
  std::erase(live, this);
  // Without this reset, Current would return a destroyed object.
  if (current == this) current = nullptr;
}

bool AdMediationSdk::IsLive(const AdMediationSdk* sdk) {
  // The pointer is compared and not dereferenced, so it may point to a destroyed SDK.
  return sdk != nullptr && std::find(live.begin(), live.end(), sdk) != live.end();
}
