/*
 * Activates the configured screen object; Configure must have supplied it before Initialize.
 */
#include "ads/AdTestTransition.h"

#include "engine/core/GameObject.h"

void AdTestTransition::Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) {
  (void)argumentBase;
  _setup.screen->SetActive(true);
}
