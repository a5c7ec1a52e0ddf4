#pragma once
// The ad test scene (build index 6, development only): the main camera, a canvas with the ad
// test screen (its four buttons, what the SDK has ready, the last SDK event and the lines the
// screen logged) and the AdTestTransition entry that shows it. `barrierduel --ad-test` goes
// through boot and setup to here instead of the title; the advertising manager and its dialog
// come from the boot scene as in the game.
namespace engine {
class Button;
class Text;
}  // namespace engine

class AdTestScreen;

struct AdTestSceneParts {
  AdTestScreen* screen = nullptr;
  engine::Button* bannerButton = nullptr;
  engine::Button* rewardButton = nullptr;
  engine::Button* interstitialButton = nullptr;
  engine::Button* loadInterstitialButton = nullptr;
  engine::Text* statusText = nullptr;
  engine::Text* lastEventText = nullptr;
  engine::Text* logText = nullptr;
};

// Builds the scene into the active scene.
AdTestSceneParts BuildAdTestScene();
