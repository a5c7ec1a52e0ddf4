/*
 * Polls the escape key each frame and latches one flag.
 */
#include "scenes/AndroidBackKeyManager.h"

#include "engine/input/Input.h"

void AndroidBackKeyManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !_isDialogOpen) _isDialogOpen = true;
}
