#include "content/ResultScene.h"

#include "content/FadeContent.h"
#include "engine/async/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ResultManager.h"
#include "scenes/ResultTransition.h"
#include "ui/CameraSizeUpdater.h"
#include "ui/UIUtility.h"

using namespace engine;

namespace {

constexpr Color kBackground = Color::Hex(0x141A2E);
constexpr Color kPanel = Color::Hex(0x232B48);
constexpr Color kPlayerBlue = Color::Hex(0x3D8BFF);
constexpr const char* kReturnButtonName = "GoTitleButton";
constexpr float kButtonExpansion = 1.1f;

void BuildCamera() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto& camera = cameraObject->AddComponent<Camera>();
  camera.SetBackgroundColor(kBackground);
  CameraSizeUpdater::Setup sizing;
  sizing.camera = &camera;
  sizing.isAlwaysUpdate = true;
  cameraObject->AddComponent<CameraSizeUpdater>().Configure(sizing);
}

Text& AddLabel(Transform* parent, const char* name, const char* text, float fontSize) {
  GameObject* labelObject = CreateUiObject(name, parent);
  labelObject->GetComponent<RectTransform>()->Stretch();
  auto& label = labelObject->AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  return label;
}

Button& BuildScreen() {
  GameObject* canvasObject = CreateUiObject("ResultCanvas", nullptr);
  canvasObject->AddComponent<Canvas>();

  GameObject* panel = CreateUiObject("Panel", canvasObject->GetTransform());
  auto* panelRect = panel->GetComponent<RectTransform>();
  panelRect->SetSizeDelta({440.0f, 520.0f});
  panelRect->SetAnchoredPosition({0.0f, 40.0f});
  auto& panelImage = panel->AddComponent<Image>();
  panelImage.SetSprite(Sprite::RoundedBox(28.0f));
  panelImage.SetColor(kPanel);
  panelImage.SetRaycastTarget(false);

  GameObject* heading = CreateUiObject("Heading", panel->GetTransform());
  auto* headingRect = heading->GetComponent<RectTransform>();
  headingRect->SetSizeDelta({400.0f, 100.0f});
  headingRect->SetAnchoredPosition({0.0f, 150.0f});
  AddLabel(heading->GetTransform(), "HeadingText", "RESULT", 64.0f).SetOutlineColor(kPlayerBlue);

  GameObject* buttonObject = CreateUiObject(kReturnButtonName, panel->GetTransform());
  auto* buttonRect = buttonObject->GetComponent<RectTransform>();
  buttonRect->SetSizeDelta({280.0f, 96.0f});
  buttonRect->SetAnchoredPosition({0.0f, -150.0f});
  auto& buttonImage = buttonObject->AddComponent<Image>();
  buttonImage.SetSprite(Sprite::RoundedBox(26.0f));
  buttonImage.SetColor(kPlayerBlue);
  auto& button = buttonObject->AddComponent<Button>();
  button.SetTargetGraphic(&buttonImage);
  AddLabel(buttonObject->GetTransform(), "Label", "TITLE", 44.0f);
  return button;
}

}  // namespace

void BuildResultScene() {
  BuildCamera();
  Button& returnButton = BuildScreen();

  GameObject* managerObject = GameObject::Create("ResultManager");
  auto& manager = managerObject->AddComponent<ResultManager>();
  managerObject->AddComponent<ResultTransition>();
  // The manager asks by Instance() so a replaced duplicate never receives the click.
  UIUtility::TouchButton(returnButton, kButtonExpansion, "")
      .OnClick()
      .Subscribe([] {
        if (ResultManager* current = ResultManager::Instance()) current->OnClickGoTitleButton();
      })
      .AddTo(manager);

  BuildFadeContent(nullptr);
}

Button* FindResultReturnButton() {
  GameObject* buttonObject = GameObject::Find(kReturnButtonName);
  return buttonObject != nullptr ? buttonObject->GetComponent<Button>() : nullptr;
}
