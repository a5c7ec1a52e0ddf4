#pragma once
// The loading scene (build index 1), added on top of the boot scene: a full-screen canvas with
// the game's name, a "LOADING" caption and the bar whose fill the LoadingManager stretches
// from the left edge as the setup scene loads.

// Builds the loading scene into the scene being built (the scene's build function).
void BuildLoadingScene();
