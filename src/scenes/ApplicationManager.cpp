/*
 * Overrides the pause and quit callbacks with empty bodies.
 */
#include "scenes/ApplicationManager.h"

void ApplicationManager::OnApplicationPause(bool paused) { (void)paused; }

void ApplicationManager::OnApplicationQuit() {}
