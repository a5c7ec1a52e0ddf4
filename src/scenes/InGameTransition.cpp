#include "scenes/InGameTransition.h"

#include "match/InGameManager.h"

void InGameTransition::Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) {
  (void)argumentBase;
  // A scene without its match manager has already been reported by Instance().
  if (InGameManager* manager = InGameManager::Instance()) manager->Initialize();
}
