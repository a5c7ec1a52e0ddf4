#pragma once
// The boot scene (build index 0), the first scene the game starts: the main camera, the
// BootManager and the boot scene's root of long-lived components, which survives every later
// scene change: the AudioManager (music source and a pool of kSeAudioSourceCount effect
// sources), the Vibration component, the SceneTransitionManager, the AdvertisingManager with
// its three controllers, the AnalyticsManager, and the advertising manager's own
// no-advertising dialog on a canvas above every scene's.

// Effect sources of the audio manager: enough for a burst of level-up purchases.
inline constexpr int kSeAudioSourceCount = 4;

// Above every scene's canvases, the screen fade's included: the no-advertising dialog.
inline constexpr int kAdvertisingCanvasSortingOrder = 2000;

struct AdSettings;

// Builds the boot scene into the active scene (the scene's build function).
void BuildBootScene(const AdSettings& adSettings);
