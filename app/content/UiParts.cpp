/*
 * Provides the small building steps that the canvas builders combine. Element and Stretched create
 * and place an object, AddImage, AddText and AddButton put components on an existing one, and
 * Label, MakeButton, Card and CoinIcon do both in one call. The references they return point at
 * components that belong to their objects, so callers must not delete them. Two further helpers
 * create the main camera and attach the component that keeps it sized.
 */
#include "content/UiParts.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CameraSizeUpdater.h"

using namespace engine;

namespace content_ui {

// The object must already have a RectTransform, since the result is dereferenced without a check.
// Objects from CreateUiObject are used this way here.
RectTransform& Rect(GameObject* object) { return *object->GetComponent<RectTransform>(); }

GameObject* Element(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Vector2 anchor) {
  GameObject* object = CreateUiObject(name, parent);
  RectTransform& rect = Rect(object);
  // With both anchors on one point the element does not stretch with its parent, so the size delta
  // is its full size and the position is an offset from that point.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

GameObject* Stretched(const std::string& name, Transform* parent) {
  GameObject* object = CreateUiObject(name, parent);
  Rect(object).Stretch();
  return object;
}

Image& AddImage(GameObject* object, Color color, std::shared_ptr<const Sprite> sprite, bool raycastTarget) {
  auto& image = object->AddComponent<Image>();
  image.SetColor(color);
  image.SetSprite(std::move(sprite));
  image.SetRaycastTarget(raycastTarget);
  return image;
}

Text& AddText(GameObject* object, std::string text, const TextStyle& style) {
  auto& label = object->AddComponent<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(style.fontSize);
  label.SetColor(style.color);
  label.SetBold(style.bold);
  label.SetAlignment(style.alignment);
  label.SetOutlineColor(style.outline);
  label.SetOutlineWidth(style.outlineWidth);
  // A caption lies over its button's graphic, so it must let the press through.
  label.SetRaycastTarget(false);
  return label;
}

Text& Label(const std::string& name, Transform* parent, Vector2 position, Vector2 size, std::string text,
            const TextStyle& style) {
  return AddText(Element(name, parent, position, size), std::move(text), style);
}

Button& AddButton(GameObject* object, std::shared_ptr<const Sprite> sprite, Color color) {
  // The image comes first because the button needs it as its target graphic. Catching the pointer
  // is asked for explicitly, as AddImage leaves it off by default.
  auto& image = AddImage(object, color, std::move(sprite), true);
  auto& button = object->AddComponent<Button>();
  button.SetTargetGraphic(&image);
  return button;
}

Button& MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                   const std::string& caption, Color top, Color bottom) {
  GameObject* object = Element(name, parent, position, size);
  // Radius and font size follow the height: a button 100 high gets a radius of 50, which rounds
  // its ends fully, and a caption of size 42.
  Button& button = AddButton(object, engine::Sprite::RoundedBox(size.y * 0.5f)->WithGradient(top, bottom));
  AddText(Stretched("Caption", object->GetTransform()), caption,
          {.fontSize = size.y * 0.42f, .color = Color::White(), .bold = true});
  return button;
}

GameObject* Card(Transform* panel, Vector2 size, Vector2 position) {
  // Added before the card so that it lies behind it. It fills only the given panel, so the panel's
  // size decides how much is dimmed and blocked.
  AddImage(Stretched("Backdrop", panel), kInk.WithAlpha(0.72f), nullptr, true);
  GameObject* card = Element("Card", panel, position, size);
  AddImage(card, Color::White(), engine::Sprite::RoundedBox(28.0f)->WithGradient(kPanel, kPanelDeep));
  return card;
}

Image& CoinIcon(Transform* parent, Vector2 position, float size) {
  return AddImage(Element("CoinIcon", parent, position, {size, size}), Color::White(),
                  Sprite::Circle()->WithGradient(Color::Hex(0xFFE08A), Color::Hex(0xE0A526)));
}

Camera& BuildMainCamera(Color background) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto& camera = cameraObject->AddComponent<Camera>();
  camera.SetBackgroundColor(background);
  return camera;
}

void KeepReferenceInView(Camera& camera) {
  CameraSizeUpdater::Setup sizing;
  // The updater sits on the same object as the camera it is given.
  sizing.camera = &camera;
  sizing.isAlwaysUpdate = true;
  camera.GetGameObject()->AddComponent<CameraSizeUpdater>().Configure(sizing);
}

}  // namespace content_ui
