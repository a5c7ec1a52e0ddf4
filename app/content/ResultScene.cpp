/*
 * Assembles the result scene: camera, panel with heading and return button, manager, transition
 * and fade cover. BuildScreen creates the button and returns it, and BuildResultScene connects its
 * click to the ResultManager once that exists. FindResultReturnButton later finds the same button
 * through the name both share.
 */
#include "content/ResultScene.h"

#include "content/FadeContent.h"
#include "content/UiParts.h"
#include "engine/async/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/ResultManager.h"
#include "scenes/ResultTransition.h"
#include "ui/UIUtility.h"

using namespace engine;
using namespace content_ui;

namespace {

constexpr Color kBackground = Color::Hex(0x141A2E);
constexpr Color kResultPanel = Color::Hex(0x232B48);
// Used for creating the button and for finding it again, so the two cannot drift apart.
constexpr const char* kReturnButtonName = "GoTitleButton";
constexpr float kButtonExpansion = 1.1f;

Button& BuildScreen() {
  GameObject* canvasObject = CreateUiObject("ResultCanvas", nullptr);
  canvasObject->AddComponent<Canvas>();

  GameObject* panel = Element("Panel", canvasObject->GetTransform(), {0.0f, 40.0f}, {440.0f, 520.0f});
  AddImage(panel, kResultPanel, Sprite::RoundedBox(28.0f));
  // Positions are relative to the panel, which itself sits 40 up: the heading's 150 comes out at
  // 190 on the canvas, and the button's -150 at -110.
  GameObject* heading = Element("Heading", panel->GetTransform(), {0.0f, 150.0f}, {400.0f, 100.0f});
  AddText(Stretched("HeadingText", heading->GetTransform()), "RESULT",
          {.fontSize = 64.0f, .bold = true, .outline = kPlayerBlue, .outlineWidth = 4.0f});

  GameObject* buttonObject = Element(kReturnButtonName, panel->GetTransform(), {0.0f, -150.0f}, {280.0f, 96.0f});
  Button& button = AddButton(buttonObject, Sprite::RoundedBox(26.0f), kPlayerBlue);
  AddText(Stretched("Label", buttonObject->GetTransform()), "TITLE", {.fontSize = 44.0f, .bold = true});
  return button;
}

}  // namespace

void BuildResultScene() {
  KeepReferenceInView(BuildMainCamera(kBackground));
  Button& returnButton = BuildScreen();

  GameObject* managerObject = GameObject::Create("ResultManager");
  auto& manager = managerObject->AddComponent<ResultManager>();
  managerObject->AddComponent<ResultTransition>();
  // The manager asks by Instance() so a replaced duplicate never receives the click.
  UIUtility::TouchButton(returnButton, kButtonExpansion, "")
      .OnClick()
      .Subscribe([] {
        // Looked up at the moment of the click; with no current manager the click does nothing.
        if (ResultManager* current = ResultManager::Instance()) current->OnClickGoTitleButton();
      })
      .AddTo(manager);

  BuildFadeContent(nullptr);
}

Button* FindResultReturnButton() {
  // A missing object gives nullptr here, so the name check has to come before GetComponent is
  // called on the result.
  GameObject* buttonObject = GameObject::Find(kReturnButtonName);
  return buttonObject != nullptr ? buttonObject->GetComponent<Button>() : nullptr;
}
