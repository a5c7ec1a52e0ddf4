/*
 * Builds the title screen's objects in code and returns plain pointers to the pieces that other
 * code needs. BuildTitleScene creates the camera first, then the canvas and its children, noting
 * each widget in a TitleSceneParts as it goes. Only after that does it copy those pointers into
 * the view controller's setup, so a widget has to exist before the Configure call that reads it.
 * The finished parts are also stored in a component on the canvas object, which is where
 * FindTitleScene reads them back.
 */
#include "content/TitleScene.h"

#include <memory>
#include <string>
#include <utility>

#include "content/FadeContent.h"
#include "content/UiParts.h"
#include "data/WebSettings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/TitleManager.h"
#include "scenes/TitleTransition.h"
#include "scenes/TitleViewController.h"
#include "ui/LevelUpViewController.h"

using namespace engine;
using namespace content_ui;

namespace {

constexpr Color kRow = Color::Hex(0x26315C);
constexpr Color kRowDeep = Color::Hex(0x1B2447);
constexpr Color kSoundOn = Color::Hex(0x4CD6A0);
constexpr Color kOff = Color::Hex(0x6B7394);

// A row is 92 high and BuildLevelUpPanel places rows 105 apart, which leaves a gap of 13. Its
// width of 440 leaves 20 on either side of the 480 wide panel.
constexpr Vector2 kRowSize{440.0f, 92.0f};
constexpr float kToggleSize = 64.0f;

// Lets FindTitleScene reach what the build wired, without names to look up.
class TitleSceneRefs final : public Component {
 public:
  // Filled in the last step of BuildTitleScene. Until then it holds the default nullptr members.
  TitleSceneParts parts;
};

void BuildCamera() {
  Camera& camera = BuildMainCamera(kInk);
  camera.GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
  KeepReferenceInView(camera);
}

// A round toggle: a filled icon while the feature is on, a hollow grey one while it is muted,
// and its caption over both.
Button& BuildToggle(const std::string& name, Transform* parent, Vector2 position, const char* caption,
                    Image*& unMuteImage, Image*& muteImage) {
  // The two image pointers are output parameters: the caller's fields are set here, while the
  // button itself is returned.
  GameObject* object = Element(name, parent, position, {kToggleSize, kToggleSize});
  Button& button = AddButton(object, Sprite::Circle()->WithGradient(kPanel, kPanelDeep));
  constexpr Vector2 kIconSize{48.0f, 48.0f};
  // Both icons are created at the same centre and neither is hidden here, so showing the right one
  // is left to whoever receives the two pointers. They keep AddImage's default of not catching the
  // pointer, which leaves presses to the button's own disc beneath them.
  unMuteImage = &AddImage(Element("UnMuteIcon", object->GetTransform(), {0.0f, 0.0f}, kIconSize), Color::White(),
                          Sprite::Circle()->WithGradient(kSoundOn, Color::Hex(0x2A9D74)));
  muteImage = &AddImage(Element("MuteIcon", object->GetTransform(), {0.0f, 0.0f}, kIconSize), kOff, Sprite::Ring(4.0f));
  Label("Caption", object->GetTransform(), {0.0f, 0.0f}, {kToggleSize, 30.0f}, caption,
        {.fontSize = 18.0f, .bold = true});
  return button;
}

// BuildRow hands this function over instead of calling it, so no popup exists until the function
// is called with a parent. The text starts empty and the caller has to fill it in.
GameObject* BuildPowerUpText(Transform* parent) {
  GameObject* object = Element("PowerUpText", parent, {0.0f, 0.0f}, {300.0f, 60.0f});
  AddText(object, "", {.fontSize = 36.0f, .color = kGold, .bold = true, .outline = kInk, .outlineWidth = 3.0f});
  return object;
}

// One stat: the whole row is its button, and the row's canvas group dims it and takes it out
// of hit-testing when it cannot be bought. It sits directly under the panel, so its local
// position is where the purchase popup starts from.
LevelUpViewController::Row BuildRow(const std::string& name, Transform* panel, float y, const char* caption) {
  LevelUpViewController::Row row;
  GameObject* object = Element(name, panel, {0.0f, y}, kRowSize);
  row.button = &AddButton(object, Sprite::RoundedBox(22.0f)->WithGradient(kRow, kRowDeep));
  row.canvasGroup = &object->AddComponent<CanvasGroup>();
  Transform* t = object->GetTransform();
  // Caption and level share one column and meet without overlapping: the caption covers y 6 to 34,
  // the level -34 to 6. Their left edge is -130 - 80 = -210, ten inside the row's edge at -220.
  Label("Caption", t, {-130.0f, 20.0f}, {160.0f, 28.0f}, caption, {.fontSize = 18.0f, .color = kMuted, .bold = true});
  // The level, parameter and cost labels start empty. Their pointers go into the row so that the
  // values can be written later.
  row.levelText = &Label("LevelText", t, {-130.0f, -14.0f}, {160.0f, 40.0f}, "", {.fontSize = 30.0f, .bold = true});
  row.paramText = &Label("ParamText", t, {20.0f, 0.0f}, {150.0f, 50.0f}, "", {.fontSize = 30.0f, .bold = true});
  // The price tag spans x 92 to 208, ending 12 short of the row's right edge at 220. Coin and
  // price are its children, so they move along with it.
  GameObject* cost = Element("Cost", t, {150.0f, 0.0f}, {116.0f, 56.0f});
  AddImage(cost, Color::White(), Sprite::RoundedBox(18.0f)->WithGradient(kPlayerBlue, kPlayerBlueDark));
  CoinIcon(cost->GetTransform(), {-38.0f, 0.0f}, 24.0f);
  row.costText =
      &Label("CostText", cost->GetTransform(), {14.0f, 0.0f}, {84.0f, 44.0f}, "", {.fontSize = 24.0f, .bold = true});
  row.powerUpText = BuildPowerUpText;
  return row;
}

// Builds the rows before the controller, because the setup takes copies of them. A row holds
// pointers, so the copies in parts and in setup refer to the same widgets.
void BuildLevelUpPanel(Transform* parent, TitleSceneParts& parts) {
  GameObject* panel = Element("LevelUpPanel", parent, {0.0f, -30.0f}, {480.0f, 400.0f});
  AddImage(panel, Color::White(), Sprite::RoundedBox(28.0f)->WithGradient(kPanel, kPanelDeep));
  Label("Heading", panel->GetTransform(), {0.0f, 165.0f}, {400.0f, 44.0f}, "POWER UP",
        {.fontSize = 28.0f, .color = kMuted, .bold = true});
  // The first row's top is at 85 + 46 = 131, below the heading's lower edge at 143. The last row's
  // bottom is at -125 - 46 = -171, which leaves 29 above the panel's edge at -200. A fourth row
  // would need a taller panel.
  parts.attack = BuildRow("AttackButton", panel->GetTransform(), 85.0f, "ATTACK");
  parts.rapidFire = BuildRow("RapidFireButton", panel->GetTransform(), -20.0f, "RAPID FIRE");
  parts.barrier = BuildRow("BarrierButton", panel->GetTransform(), -125.0f, "BARRIER");

  parts.levelUp = &panel->AddComponent<LevelUpViewController>();
  LevelUpViewController::Setup setup;
  setup.attack = parts.attack;
  setup.rapidFire = parts.rapidFire;
  setup.barrier = parts.barrier;
  setup.firstStepLevelUpTextMoveValue = kFirstStepLevelUpTextMoveValue;
  setup.firstStepLevelUpAnimationTime = kFirstStepLevelUpAnimationTime;
  setup.secondStepLevelUpTextMoveValue = kSecondStepLevelUpTextMoveValue;
  setup.secondStepLevelUpAnimationTime = kSecondStepLevelUpAnimationTime;
  parts.levelUp->Configure(setup);
}

// The two page buttons stand at x -130 and 130. At 230 wide they cover -245 to -15 and 15 to 245,
// so a wider button eats into the gap of 30.
Button& BuildPageButton(const std::string& name, Transform* parent, Vector2 position, const char* caption) {
  GameObject* object = Element(name, parent, position, {230.0f, 50.0f});
  Button& button = AddButton(object, Sprite::RoundedBox(16.0f)->WithGradient(kPanel, kPanelDeep));
  Label("Caption", object->GetTransform(), {0.0f, 0.0f}, {220.0f, 40.0f}, caption,
        {.fontSize = 20.0f, .color = kMuted});
  return button;
}

}  // namespace

TitleSceneParts BuildTitleScene(const WebSettings& webSettings) {
  TitleSceneParts parts;
  BuildCamera();

  GameObject* canvasObject = CreateUiObject("TitleCanvas", nullptr);
  canvasObject->AddComponent<Canvas>();
  // The group sits on the canvas object itself, so it covers everything built under screen.
  parts.canvasGroup = &canvasObject->AddComponent<CanvasGroup>();
  Transform* screen = canvasObject->GetTransform();

  // Comes first among the canvas's children so that the later ones are drawn over it.
  AddImage(Stretched("Background", screen), Color::White(),
           Sprite::Rect()->WithGradient(kBackgroundTop, kBackgroundBottom));

  GameObject* wallet = Element("Wallet", screen, {-120.0f, 420.0f}, {240.0f, 56.0f});
  AddImage(wallet, Color::White(), Sprite::RoundedBox(20.0f)->WithGradient(Color::Hex(0x0E1430), kInk));
  CoinIcon(wallet->GetTransform(), {-92.0f, 0.0f}, 36.0f);
  parts.coinText = &Label("CoinText", wallet->GetTransform(), {20.0f, 0.0f}, {170.0f, 48.0f}, "",
                          {.fontSize = 30.0f, .color = kGold, .bold = true});
  parts.soundButton =
      &BuildToggle("SoundButton", screen, {150.0f, 420.0f}, "SE", parts.soundUnMuteImage, parts.soundMuteImage);
  // The toggles are 76 apart and 64 wide, which leaves 12 between them.
  parts.vibrationButton =
      &BuildToggle("VibrationButton", screen, {226.0f, 420.0f}, "VIB", parts.vibrationUnMute, parts.vibrationMute);

  Label("Logo", screen, {0.0f, 320.0f}, {520.0f, 100.0f}, "BARRIER DUEL",
        {.fontSize = 64.0f, .bold = true, .outline = kPlayerBlue, .outlineWidth = 4.0f});
  Label("Tagline", screen, {0.0f, 268.0f}, {520.0f, 36.0f}, "BLUE vs RED",
        {.fontSize = 22.0f, .color = kEnemyRed, .bold = true});
  parts.stageLevelText =
      &Label("StageLevelText", screen, {0.0f, 222.0f}, {400.0f, 56.0f}, "",
             {.fontSize = 44.0f, .color = kGold, .bold = true, .outline = kInk, .outlineWidth = 2.0f});

  // The panel covers y -230 to 170, between the stage label's lower edge at 194 and the start
  // button's top at -265.
  BuildLevelUpPanel(screen, parts);

  GameObject* start = Element("StartButton", screen, {0.0f, -320.0f}, {320.0f, 110.0f});
  // A corner radius of 55 is half the height of 110, so the button's ends are half circles.
  parts.startButton = &AddButton(start, Sprite::RoundedBox(55.0f)->WithGradient(kPlayerBlue, kPlayerBlueDark));
  Label("Caption", start->GetTransform(), {0.0f, 0.0f}, {300.0f, 90.0f}, "START", {.fontSize = 50.0f, .bold = true});

  parts.privacyPolicyButton = &BuildPageButton("PrivacyPolicyButton", screen, {-130.0f, -420.0f}, "Privacy Policy");
  parts.termsOfServiceButton = &BuildPageButton("TermsOfServiceButton", screen, {130.0f, -420.0f}, "Terms of Service");

  parts.view = &canvasObject->AddComponent<TitleViewController>();
  // The view gets its widgets only through this setup. A new field in TitleSceneParts does not
  // reach it until it is copied here as well.
  TitleViewController::Setup view;
  view.levelUpViewController = parts.levelUp;
  view.canvasGroup = parts.canvasGroup;
  view.soundButton = parts.soundButton;
  view.vibrationButton = parts.vibrationButton;
  view.soundUnMuteImage = parts.soundUnMuteImage;
  view.soundMuteImage = parts.soundMuteImage;
  view.startButton = parts.startButton;
  view.vibrationUnMute = parts.vibrationUnMute;
  view.vibrationMute = parts.vibrationMute;
  view.stageLevelText = parts.stageLevelText;
  view.coinText = parts.coinText;
  view.privacyPolicyButton = parts.privacyPolicyButton;
  view.termsOfServiceButton = parts.termsOfServiceButton;
  view.privacyPolicyUrl = webSettings.PrivacyPolicyUrl();
  view.termsOfServiceUrl = webSettings.TermsOfServiceUrl();
  parts.view->Configure(view);

  // Built with no parent, not under the canvas, so the title's canvas group does not fade the
  // cover too.
  GameObject* fade = BuildFadeContent(nullptr);
  // Finds the cover's image by position, as the first child of the fade root. Putting another
  // child ahead of it in BuildFadeContent would make this read the wrong object.
  parts.fadeImage = fade->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Image>();

  GameObject* managerObject = GameObject::Create("TitleManager");
  parts.manager = &managerObject->AddComponent<TitleManager>();
  parts.manager->Configure({parts.view});
  managerObject->AddComponent<TitleTransition>();

  // Stores a copy, so it has to stay after the last assignment to parts. A field set later would
  // be missing from what FindTitleScene returns.
  canvasObject->AddComponent<TitleSceneRefs>().parts = parts;
  return parts;
}

TitleSceneParts FindTitleScene() {
  // Searches by component type, so renaming the canvas does not break the lookup.
  const TitleSceneRefs* refs = FindFirstObjectOfType<TitleSceneRefs>();
  return refs != nullptr ? refs->parts : TitleSceneParts{};
}
