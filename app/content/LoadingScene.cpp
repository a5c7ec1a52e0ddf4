/*
 * Builds the loading screen's canvas with its background, captions and an empty progress bar, then
 * adds a LoadingManager to the canvas object. The manager receives the fill's RectTransform, which
 * is its one link to the bar.
 */
#include "content/LoadingScene.h"

#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/LoadingManager.h"

using namespace engine;
using namespace content_ui;

namespace {

// Shared by track and fill, so a fill at full scale covers the track exactly. Half the height, 11,
// serves as corner radius and makes the ends round.
constexpr Vector2 kBarSize{380.0f, 22.0f};

}  // namespace

void BuildLoadingScene() {
  GameObject* canvasObject = CreateUiObject("LoadingCanvas", nullptr);
  canvasObject->AddComponent<Canvas>();

  Transform* screen = canvasObject->GetTransform();
  AddImage(Stretched("Background", screen), Color::White(),
           Sprite::Rect()->WithGradient(kBackgroundTop, kBackgroundBottom));
  Label("Logo", screen, {0.0f, 120.0f}, {520.0f, 100.0f}, "BARRIER DUEL",
        {.fontSize = 60.0f, .bold = true, .outline = kPlayerBlue, .outlineWidth = 3.0f});
  Label("Caption", screen, {0.0f, -60.0f}, {400.0f, 50.0f}, "LOADING",
        {.fontSize = 30.0f, .color = kMuted, .bold = true});

  GameObject* track = Element("ProgressTrack", screen, {0.0f, -110.0f}, kBarSize);
  AddImage(track, kPanel, Sprite::RoundedBox(kBarSize.y * 0.5f));

  // Pivot on the left edge: scaling the fill grows it from there.
  GameObject* fill = CreateUiObject("ProgressFill", track->GetTransform());
  auto* fillRect = fill->GetComponent<RectTransform>();
  // Both anchors are the same point, the middle of the track's left edge, so the size delta is the
  // fill's full size.
  fillRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  fillRect->SetPivot({0.0f, 0.5f});
  fillRect->SetSizeDelta(kBarSize);
  fillRect->SetAnchoredPosition({0.0f, 0.0f});
  // Starts empty: x scale 0 shows nothing, and 0.5 would show 190 of the 380 units.
  fill->GetTransform()->SetLocalScale({0.0f, 1.0f, 0.0f});
  AddImage(fill, Color::White(), Sprite::RoundedBox(kBarSize.y * 0.5f)->WithGradient(kPlayerBlue, kPlayerBlueDark));

  LoadingManager::Setup setup;
  setup.progressRect = fillRect;
  canvasObject->AddComponent<LoadingManager>().Configure(setup);
}
