/*
 * Scales the bar's fill to the given progress, and does nothing when no rect is wired.
 */
#include "scenes/LoadingManager.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void LoadingManager::Configure(const Setup& setup) { _setup = setup; }

void LoadingManager::UpdateProgress(float progress) {
  if (_setup.progressRect == nullptr) return;
  _setup.progressRect->GetTransform()->SetLocalScale({progress, 1.0f, 0.0f});
}
