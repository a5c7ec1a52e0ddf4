/*
 * Builds the ad test scene as one hidden canvas plus a separate entry object that later shows it.
 * The widgets are created first and their pointers stored in the returned parts, then the same
 * pointers are given to the AdTestScreen component on the canvas root. Callers and the screen
 * therefore work on the same buttons and labels.
 */
#include "content/AdTestScene.h"

#include "ads/AdTestScreen.h"
#include "ads/AdTestTransition.h"
#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace content_ui;

namespace {

// The buttons are placed 92 units apart (200, 108, 16, -76), so a height of 76 leaves a gap of 16
// between neighbours. A taller button needs a wider step.
constexpr Vector2 kButtonSize = {440.0f, 76.0f};
constexpr Color kButtonTop = Color::Hex(0x3A4672);
constexpr Color kButtonBottom = Color::Hex(0x262F52);

}  // namespace

AdTestSceneParts BuildAdTestScene() {
  BuildMainCamera(kInk);
  AdTestSceneParts parts;

  GameObject* root = CreateUiObject("AdTestCanvas", nullptr);
  // Shown by the transition once the scene has been handed over.
  root->SetActive(false);
  root->AddComponent<Canvas>();
  Transform* canvas = root->GetTransform();
  AddImage(Stretched("Background", canvas), Color::White(),
           engine::Sprite::Rect()->WithGradient(kBackgroundTop, kBackgroundBottom));

  // Below the banner strip, which the SDK draws over the top of the screen.
  Label("Title", canvas, {0.0f, 330.0f}, {500.0f, 56.0f}, "AD TEST", {.fontSize = 44.0f, .color = kGold, .bold = true});
  Label("Subtitle", canvas, {0.0f, 284.0f}, {500.0f, 32.0f}, "Each press is confirmed in the log",
        {.fontSize = 20.0f, .color = kMuted});

  parts.bannerButton =
      &MakeButton("BannerButton", canvas, {0.0f, 200.0f}, kButtonSize, "Show banner", kButtonTop, kButtonBottom);
  parts.rewardButton = &MakeButton("RewardButton", canvas, {0.0f, 108.0f}, kButtonSize, "Show rewarded video",
                                   kPlayerBlue, kPlayerBlueDark);
  parts.interstitialButton = &MakeButton("InterstitialButton", canvas, {0.0f, 16.0f}, kButtonSize, "Show interstitial",
                                         kPlayerBlue, kPlayerBlueDark);
  parts.loadInterstitialButton = &MakeButton("LoadInterstitialButton", canvas, {0.0f, -76.0f}, kButtonSize,
                                             "Load interstitial", kButtonTop, kButtonBottom);

  // The labels below are children of this panel, so their positions are relative to it and they
  // move with it. Their width of 440 leaves 40 of the panel's 480 for the side margins.
  GameObject* panel = Element("StatusPanel", canvas, {0.0f, -260.0f}, {480.0f, 250.0f});
  AddImage(panel, Color::White(), engine::Sprite::RoundedBox(20.0f)->WithGradient(kPanel, kPanelDeep));
  Transform* p = panel->GetTransform();
  // Upper-left alignment keeps the first line in place while text of varying length extends
  // downwards.
  parts.statusText = &Label("StatusText", p, {0.0f, 80.0f}, {440.0f, 72.0f}, "",
                            {.fontSize = 18.0f, .color = kMuted, .alignment = TextAnchor::UpperLeft});
  parts.lastEventText = &Label("LastEventText", p, {0.0f, 28.0f}, {440.0f, 26.0f}, "Last SDK event: none",
                               {.fontSize = 18.0f, .color = Color::White(), .alignment = TextAnchor::UpperLeft});
  parts.logText = &Label("LogText", p, {0.0f, -62.0f}, {440.0f, 130.0f}, "",
                         {.fontSize = 18.0f, .color = kGold, .alignment = TextAnchor::UpperLeft});

  AdTestScreen::Setup setup;
  setup.bannerButton = parts.bannerButton;
  setup.rewardButton = parts.rewardButton;
  setup.interstitialButton = parts.interstitialButton;
  setup.loadInterstitialButton = parts.loadInterstitialButton;
  setup.statusText = parts.statusText;
  setup.lastEventText = parts.lastEventText;
  setup.logText = parts.logText;
  // The root is still inactive here, so the screen has its widgets before the canvas is first
  // shown.
  parts.screen = &root->AddComponent<AdTestScreen>();
  parts.screen->Configure(setup);

  AdTestTransition::Setup transition;
  transition.screen = root;
  // Placed on its own object, not under the canvas root: a child of an inactive object is inactive
  // too, and this component is the one that has to activate that root.
  GameObject::Create("AdTestTransition")->AddComponent<AdTestTransition>().Configure(transition);
  return parts;
}
