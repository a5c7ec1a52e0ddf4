#include "scenes/LoadingManager.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void LoadingManager::Configure(const Setup& setup) { _progressRect = setup.progressRect; }

void LoadingManager::UpdateProgress(float progress) {
  if (_progressRect == nullptr) return;
  _progressRect->GetTransform()->SetLocalScale({progress, 1.0f, 0.0f});
}
