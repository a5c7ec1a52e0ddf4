#include "content/LoadingScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/LoadingManager.h"

using namespace engine;

namespace {

constexpr Color kBackgroundTop = Color::Hex(0x1E2C57);
constexpr Color kBackgroundBottom = Color::Hex(0x0B1024);
constexpr Color kPlayerBlue = Color::Hex(0x3D8BFF);
constexpr Color kPlayerBlueDark = Color::Hex(0x2459C9);
constexpr Color kTrack = Color::Hex(0x1A2344);
constexpr Color kMuted = Color::Hex(0xA9B3D6);
constexpr Vector2 kBarSize{380.0f, 22.0f};

GameObject* Element(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* object = CreateUiObject(name, parent);
  auto* rect = object->GetComponent<RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return object;
}

Text& AddLabel(GameObject* object, const char* text, float fontSize, Color color) {
  auto& label = object->AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetBold(true);
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  return label;
}

Image& AddImage(GameObject* object, Color color, std::shared_ptr<const Sprite> sprite) {
  auto& image = object->AddComponent<Image>();
  image.SetColor(color);
  image.SetSprite(std::move(sprite));
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

void BuildLoadingScene() {
  GameObject* canvasObject = CreateUiObject("LoadingCanvas", nullptr);
  canvasObject->AddComponent<Canvas>();

  GameObject* background = CreateUiObject("Background", canvasObject->GetTransform());
  background->GetComponent<RectTransform>()->Stretch();
  AddImage(background, Color::White(), Sprite::Rect()->WithGradient(kBackgroundTop, kBackgroundBottom));

  AddLabel(Element("Logo", canvasObject->GetTransform(), {0.0f, 120.0f}, {520.0f, 100.0f}), "BARRIER DUEL", 60.0f,
           Color::White())
      .SetOutlineColor(kPlayerBlue);
  AddLabel(Element("Caption", canvasObject->GetTransform(), {0.0f, -60.0f}, {400.0f, 50.0f}), "LOADING", 30.0f, kMuted);

  GameObject* track = Element("ProgressTrack", canvasObject->GetTransform(), {0.0f, -110.0f}, kBarSize);
  AddImage(track, kTrack, Sprite::RoundedBox(kBarSize.y * 0.5f));

  // Pivot on the left edge: scaling the fill grows it from there.
  GameObject* fill = CreateUiObject("ProgressFill", track->GetTransform());
  auto* fillRect = fill->GetComponent<RectTransform>();
  fillRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  fillRect->SetPivot({0.0f, 0.5f});
  fillRect->SetSizeDelta(kBarSize);
  fillRect->SetAnchoredPosition({0.0f, 0.0f});
  fill->GetTransform()->SetLocalScale({0.0f, 1.0f, 0.0f});
  AddImage(fill, Color::White(), Sprite::RoundedBox(kBarSize.y * 0.5f)->WithGradient(kPlayerBlue, kPlayerBlueDark));

  LoadingManager::Setup setup;
  setup.progressRect = fillRect;
  canvasObject->AddComponent<LoadingManager>().Configure(setup);
}
