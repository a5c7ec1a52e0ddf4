/*
 * Forwards the scene's entry call to the title manager, if there is one.
 */
#include "scenes/TitleTransition.h"

#include "scenes/TitleManager.h"

void TitleTransition::Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) {
  (void)argumentBase;
  if (TitleManager* manager = TitleManager::Instance()) manager->Initialize();
}
