#pragma once
// The boot scene (build index 0), the first scene the game starts: the main camera, the
// BootManager and the boot scene's root of long-lived components, which survives every later
// scene change: the AudioManager (music source and a pool of kSeAudioSourceCount effect
// sources), the Vibration component and the SceneTransitionManager.

// Effect sources of the audio manager: enough for a burst of level-up purchases.
inline constexpr int kSeAudioSourceCount = 4;

// Builds the boot scene into the active scene (the scene's build function).
void BuildBootScene();
