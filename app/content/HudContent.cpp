/*
 * Assembles the in-game HUD under one canvas object and returns pointers to its parts.
 * BuildHudContent creates the root switched off, adds the layers from back to front (backgrounds,
 * texts, panels and dialogs, screen cover), then passes the collected references to the view
 * controller and switches the root on. The helpers for backgrounds, start panel, end panel and
 * store dialog also write into the shared HudContent, so the caller can reach their images and
 * buttons. Creation order matters, because later siblings are drawn over earlier ones.
 */
#include "content/HudContent.h"

#include "content/NonAdvertisingDialogContent.h"
#include "content/UiParts.h"
#include "data/WebSettings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/GameEndViewController.h"
#include "ui/GameStartViewController.h"
#include "ui/InGameUIViewController.h"
#include "ui/StoreDialog.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using namespace content_ui;

namespace {

constexpr Color kEnemyRedSoft = Color::Hex(0xFF9A9D);
constexpr Color kWhite = Color::White();

// One look per band of ten stages: header and footer strip colours.
struct BandLook {
  // Also used as the name of the band's background object.
  const char* name;
  Color top;
  Color bottom;
};
// The order is the order of hud.backgrounds, so an entry's position decides which stages it stands
// for. BuildBackgrounds loops over exactly three entries.
constexpr BandLook kBands[3] = {
    {"Background1", Color::Hex(0x1E2C57), Color::Hex(0x121A36)},  // stages 1-10: midnight
    {"Background2", Color::Hex(0x3B2561), Color::Hex(0x22153D)},  // 11-20: violet
    {"Background3", Color::Hex(0x52301F), Color::Hex(0x2E1A11)},  // 21-30: ember
};

constexpr float kHeaderHeight = 56.0f;
constexpr float kFooterHeight = 40.0f;
constexpr float kAccentHeight = 3.0f;

// A row of a card: a caption on the left, the value on the right.
engine::Text& Row(Transform* card, const std::string& name, float y, const std::string& caption,
                  const TextStyle& valueStyle, float width) {
  // Caption and value each get half the row and meet at the card's centre line. For a width of 380
  // each box is 190 wide, centred at -95 and 95.
  const float half = width * 0.5f;
  Label(name + "Caption", card, {-half * 0.5f, y}, {half, 44.0f}, caption,
        {.fontSize = 22.0f, .color = kMuted, .alignment = TextAnchor::MiddleLeft});
  // Works on a copy so that right alignment wins over whatever the caller's style says. The value
  // starts as empty text, and only its label is returned; the caption is fixed.
  TextStyle value = valueStyle;
  value.alignment = TextAnchor::MiddleRight;
  return Label(name, card, {half * 0.5f, y}, {half, 48.0f}, "", value);
}

// A full-width strip of the given height on the bottom (edge 0) or top (edge 1) of its parent;
// the pivot's y says which way it grows from there.
GameObject* Strip(const char* name, Transform* parent, float edge, float pivotY, float height) {
  // The anchors span the parent's full width and share one height, so a size delta of 0 in x means
  // as wide as the parent, while y is the strip's real height. A pivot y of 1 makes the strip hang
  // down from its edge, 0 makes it rise from it.
  GameObject* strip = engine::CreateUiObject(name, parent);
  Rect(strip).SetAnchors({0.0f, edge}, {1.0f, edge});
  Rect(strip).SetPivot({0.5f, pivotY});
  Rect(strip).SetSizeDelta({0.0f, height});
  Rect(strip).SetAnchoredPosition({0.0f, 0.0f});
  return strip;
}

// Creates the three bands on top of each other and stores their images in hud.backgrounds. The
// strips are children of their band, so switching a band's object on or off takes its header,
// footer and accent lines with it.
void BuildBackgrounds(Transform* canvas, HudContent& hud) {
  for (int i = 0; i < 3; ++i) {
    const BandLook& band = kBands[i];
    // The background itself is a clear full-screen image; its strips frame the field above the
    // enemy's dead line and below the player's.
    GameObject* background = Stretched(band.name, canvas);
    hud.backgrounds[static_cast<std::size_t>(i)] = &AddImage(background, Color::Clear());

    GameObject* header = Strip("Header", background->GetTransform(), 1.0f, 1.0f, kHeaderHeight);
    AddImage(header, kWhite, engine::Sprite::Rect()->WithGradient(band.top, band.bottom));
    // Anchored to the header's bottom edge with the pivot on top, so the line hangs just outside
    // the header: from 56 to 59 below the top of the screen.
    AddImage(Strip("EnemyLine", header->GetTransform(), 0.0f, 1.0f, kAccentHeight), kEnemyRed.WithAlpha(0.85f));

    GameObject* footer = Strip("Footer", background->GetTransform(), 0.0f, 0.0f, kFooterHeight);
    // The band's two colours are swapped here, so the footer mirrors the header's gradient.
    AddImage(footer, kWhite, engine::Sprite::Rect()->WithGradient(band.bottom, band.top));
    // The counterpart of the enemy line: it stands on the footer's top edge, from 40 to 43 above
    // the bottom of the screen.
    AddImage(Strip("PlayerLine", footer->GetTransform(), 1.0f, 0.0f, kAccentHeight), kPlayerBlue.WithAlpha(0.85f));

    // Only the first band shows until the view controller picks the stage's band.
    background->SetActive(i == 0);
  }
}

// The controller is added and configured only after the labels and the button exist, since its
// Setup holds their addresses. The panel is then switched off by its own flag, so it stays hidden
// when the HUD root is switched on.
GameStartViewController& BuildStartPanel(Transform* canvas, HudContent& hud) {
  GameObject* panel = Stretched("GameStartView", canvas);
  auto& group = panel->AddComponent<engine::CanvasGroup>();
  GameObject* card = Card(panel->GetTransform(), {450.0f, 540.0f}, {0.0f, 10.0f});
  Transform* c = card->GetTransform();

  GameStartViewController::Setup setup;
  setup.canvasGroup = &group;
  setup.roundText = &Label("RoundText", c, {0.0f, 200.0f}, {400.0f, 70.0f}, "STAGE 1",
                           {.fontSize = 56.0f, .bold = true, .outline = kPlayerBlueDark, .outlineWidth = 2.0f});
  setup.enemyNameText = &Label("EnemyNameText", c, {0.0f, 122.0f}, {420.0f, 50.0f}, "VS",
                               {.fontSize = 36.0f, .color = kEnemyRed, .bold = true});
  Label("StatsCaption", c, {0.0f, 66.0f}, {400.0f, 30.0f}, "OPPONENT", {.fontSize = 18.0f, .color = kMuted});

  // captions, names and values run in parallel: the same index must mean the same statistic in all
  // three, and in the assignments to setup after the loop.
  const char* captions[3] = {"ATTACK", "BARRIER", "RAPID FIRE"};
  const char* names[3] = {"AttackText", "BarrierText", "RapidFireText"};
  engine::Text* values[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Gives x of -140, 0 and 140. The pills are 128 wide, which leaves 12 between neighbours and
    // puts the outer edges at 204, inside the card's half width of 225.
    const float x = -140.0f + 140.0f * static_cast<float>(i);
    GameObject* pill = Element(std::string(names[i]) + "Box", c, {x, 0.0f}, {128.0f, 84.0f});
    AddImage(pill, kWhite, engine::Sprite::RoundedBox(16.0f)->WithGradient(Color::Hex(0x4A2032), Color::Hex(0x2E1522)));
    Label(std::string(names[i]) + "Caption", pill->GetTransform(), {0.0f, 22.0f}, {124.0f, 24.0f}, captions[i],
          {.fontSize = 15.0f, .color = kEnemyRedSoft});
    values[i] =
        &Label(names[i], pill->GetTransform(), {0.0f, -10.0f}, {124.0f, 44.0f}, "", {.fontSize = 28.0f, .bold = true});
  }
  setup.attackText = values[0];
  setup.barrierText = values[1];
  setup.rapidFireText = values[2];

  Label("Tip", c, {0.0f, -90.0f}, {400.0f, 60.0f}, "Break the blocks, then break\nthe red barrier!",
        {.fontSize = 20.0f, .color = kMuted});
  setup.startButton =
      &MakeButton("StartButton", c, {0.0f, -190.0f}, {300.0f, 90.0f}, "START", kPlayerBlue, kPlayerBlueDark);
  // The same button is kept twice: the controller gets it through setup, and the HUD's caller
  // through hud.
  hud.startButton = setup.startButton;

  auto& controller = panel->AddComponent<GameStartViewController>();
  controller.Configure(setup);
  panel->SetActive(false);
  return controller;
}

// Built like the start panel and also left switched off. The rows are placed by hand from the
// card's centre, with y falling from 262 for the headline to -240 for the button, so inserting a
// row means moving the ones below it.
GameEndViewController& BuildEndPanel(Transform* canvas, HudContent& hud) {
  GameObject* panel = Stretched("GameEndView", canvas);
  auto& group = panel->AddComponent<engine::CanvasGroup>();
  constexpr float kWidth = 460.0f;
  GameObject* card = Card(panel->GetTransform(), {kWidth, 660.0f});
  Transform* c = card->GetTransform();
  constexpr float kRowWidth = 380.0f;

  GameEndViewController::Setup setup;
  setup.canvasGroup = &group;
  // The clear and the game-over headline occupy the same rectangle and would overlap if both were
  // shown.
  setup.gameClearText =
      &Label("GameClearText", c, {0.0f, 262.0f}, {420.0f, 70.0f}, "STAGE CLEAR!",
             {.fontSize = 50.0f, .color = kGold, .bold = true, .outline = Color::Hex(0x6B4A00), .outlineWidth = 2.0f});
  setup.gameOverText = &Label(
      "GameOverText", c, {0.0f, 262.0f}, {420.0f, 70.0f}, "GAME OVER",
      {.fontSize = 50.0f, .color = kEnemyRed, .bold = true, .outline = Color::Hex(0x4A0E12), .outlineWidth = 2.0f});

  setup.breakBlockCountText =
      &Row(c, "BreakBlockCountText", 176.0f, "BLOCKS BROKEN", {.fontSize = 30.0f, .bold = true}, kRowWidth);
  setup.blockCoinText = &Row(c, "BlockCoinText", 126.0f, "BLOCK SCORE", {.fontSize = 30.0f, .bold = true}, kRowWidth);
  // Laid out like a Row of the same width, but made by hand: Row does not return its caption, and
  // here the caption is itself a reference the controller receives, along with the rate.
  setup.rateClearText = &Label("RateClearText", c, {-kRowWidth * 0.25f, 76.0f}, {kRowWidth * 0.5f, 44.0f},
                               "CLEAR BONUS", {.fontSize = 22.0f, .color = kGold, .alignment = TextAnchor::MiddleLeft});
  setup.scoreRateText = &Label("ScoreRateText", c, {kRowWidth * 0.25f, 76.0f}, {kRowWidth * 0.5f, 48.0f}, "x2",
                               {.fontSize = 32.0f, .color = kGold, .bold = true, .alignment = TextAnchor::MiddleRight});

  GameObject* divider = Element("Divider", c, {0.0f, 44.0f}, {kRowWidth, 2.0f});
  AddImage(divider, kMuted.WithAlpha(0.35f));

  setup.getCoinText =
      &Row(c, "GetCoinText", 4.0f, "COINS EARNED",
           {.fontSize = 40.0f, .color = kGold, .bold = true, .outline = Color::Hex(0x6B4A00), .outlineWidth = 1.5f},
           kRowWidth);

  GameObject* wallet = Element("Wallet", c, {0.0f, -96.0f}, {kRowWidth, 84.0f});
  AddImage(wallet, kWhite, engine::Sprite::RoundedBox(20.0f)->WithGradient(Color::Hex(0x0E1430), Color::Hex(0x0A0F24)));
  Label("WalletCaption", wallet->GetTransform(), {-110.0f, 0.0f}, {140.0f, 40.0f}, "COINS",
        {.fontSize = 20.0f, .color = kMuted, .alignment = TextAnchor::MiddleLeft});
  CoinIcon(wallet->GetTransform(), {-16.0f, 0.0f}, 34.0f);
  // Left-aligned beside the coin icon: the box is centred at 96 and 170 wide, so the number starts
  // at 11, just right of the icon centred at -16, and may extend to 181 within the wallet's half
  // width of 190.
  GameObject* coinText = Element("CoinText", wallet->GetTransform(), {96.0f, 0.0f}, {170.0f, 60.0f});
  setup.coinText = &AddText(coinText, "0", {.fontSize = 38.0f, .bold = true, .alignment = TextAnchor::MiddleLeft});

  setup.endButton = &MakeButton("EndButton", c, {0.0f, -240.0f}, {280.0f, 86.0f}, "OK", kPlayerBlue, kPlayerBlueDark);
  hud.endButton = setup.endButton;

  auto& controller = panel->AddComponent<GameEndViewController>();
  controller.Configure(setup);
  panel->SetActive(false);
  return controller;
}

// Unlike the two panels, the dialog has no canvas group. Its buttons are centred at -100 and 100
// and are 170 wide, leaving a gap of 30 between them. It is switched off once configured, so it is
// hidden when the HUD wakes.
StoreDialog& BuildStoreDialog(Transform* canvas, HudContent& hud, const WebSettings& webSettings) {
  GameObject* dialog = Stretched("StoreDialog", canvas);
  GameObject* card = Card(dialog->GetTransform(), {430.0f, 330.0f});
  Transform* c = card->GetTransform();
  Label("Title", c, {0.0f, 104.0f}, {400.0f, 50.0f}, "Enjoying Barrier Duel?",
        {.fontSize = 30.0f, .color = kGold, .bold = true});
  Label("Message", c, {0.0f, 26.0f}, {400.0f, 90.0f}, "Tell us what you think\nwith a review on Google Play!",
        {.fontSize = 22.0f, .color = kWhite});

  StoreDialog::Setup setup;
  setup.cancelButton = &MakeButton("CancelButton", c, {-100.0f, -100.0f}, {170.0f, 70.0f}, "LATER",
                                   Color::Hex(0x5A6488), Color::Hex(0x3C4566));
  setup.okButton = &MakeButton("OkButton", c, {100.0f, -100.0f}, {170.0f, 70.0f}, "RATE", kPlayerBlue, kPlayerBlueDark);
  setup.storeDetailsUrl = webSettings.storeDetailsUrl;
  hud.storeOkButton = setup.okButton;
  hud.storeCancelButton = setup.cancelButton;

  auto& store = dialog->AddComponent<StoreDialog>();
  store.Configure(setup);
  dialog->SetActive(false);
  return store;
}

}  // namespace

HudContent BuildHudContent(Transform* parent, const WebSettings& webSettings) {
  HudContent hud;
  GameObject* root = engine::CreateUiObject("InGameUI", parent);
  // Assembled switched off so nothing wakes before it is wired.
  root->SetActive(false);
  hud.root = root;
  hud.canvas = &root->AddComponent<engine::Canvas>();
  hud.canvas->SetSortingOrder(kHudCanvasSortingOrder);
  Transform* canvas = root->GetTransform();

  // First, so the bands lie behind everything else on the canvas.
  BuildBackgrounds(canvas, hud);

  // Anchored to the top left corner; half the header height down is -28, the middle of the 56-high
  // header. The label belongs to the canvas and not to a band, so it stays when the bands are
  // switched.
  hud.enemyNameText =
      &AddText(Element("EnemyNameText", canvas, {16.0f, -kHeaderHeight * 0.5f}, {300.0f, 44.0f}, {0.0f, 1.0f}), "VS",
               {.fontSize = 26.0f, .color = kEnemyRedSoft, .bold = true, .alignment = TextAnchor::MiddleLeft});
  // Makes the 16 the distance to the text's left edge; with a centred pivot the 300-wide box would
  // start at -134, off the screen. The score below gets the same margin by arithmetic instead: its
  // centre at -126 plus half of 220 puts its right edge at -16.
  Rect(hud.enemyNameText->GetGameObject()).SetPivot({0.0f, 0.5f});
  // Centred pivot so the pulse grows the score in place.
  hud.scoreText =
      &AddText(Element("ScoreText", canvas, {-126.0f, -kHeaderHeight * 0.5f}, {220.0f, 48.0f}, {1.0f, 1.0f}), "0",
               {.fontSize = 36.0f,
                .bold = true,
                .alignment = TextAnchor::MiddleRight,
                .outline = kPlayerBlueDark,
                .outlineWidth = 2.0f});

  // The three arrays and the view controller's item fields depend on one order. Changing it here
  // without changing the assignments to setup would show the wrong caption for an item.
  const char* captionNames[4] = {"ItemBarSpeed", "ItemBarSize", "ItemRecoveryBarrier", "ItemRapidFire"};
  const char* captionTexts[4] = {"SPEED UP!", "WIDE PADDLE!", "BARRIER REPAIRED!", "RAPID FIRE!"};
  const Color captionColors[4] = {Color::Hex(0x5CE1E6), Color::Hex(0x7CF29C), Color::Hex(0xFF8FB1), kGold};
  // The captions share one spot and start with alpha 0: the objects are active, but their text is
  // transparent until its alpha is raised.
  for (int i = 0; i < 4; ++i) {
    hud.itemCaptions[static_cast<std::size_t>(i)] =
        &Label(captionNames[i], canvas, {0.0f, -210.0f}, {500.0f, 64.0f}, captionTexts[i],
               {.fontSize = 42.0f,
                .color = captionColors[i].WithAlpha(0.0f),
                .bold = true,
                .outline = kInk,
                .outlineWidth = 3.0f});
  }

  hud.hitCountText = &Label("HitCountAnimationText", canvas, {0.0f, -130.0f}, {500.0f, 110.0f}, "",
                            {.fontSize = 96.0f, .color = kGold, .bold = true, .outline = kInk, .outlineWidth = 4.0f});
  // Hidden by its active flag, not by alpha as the captions are, so showing it requires switching
  // the object on.
  hud.hitCountText->GetGameObject()->SetActive(false);

  // Returned in hud but not passed to the view controller below; its wiring is left to the caller.
  // Like the item captions, it rests at alpha 0.
  hud.noneFireText =
      &Label("NoneFireText", canvas, {0.0f, -290.0f}, {500.0f, 44.0f}, "Drag to move your paddle",
             {.fontSize = 28.0f, .color = kWhite.WithAlpha(0.0f), .bold = true, .outline = kInk, .outlineWidth = 2.0f});

  hud.gameStart = &BuildStartPanel(canvas, hud);
  hud.gameEnd = &BuildEndPanel(canvas, hud);
  hud.storeDialog = &BuildStoreDialog(canvas, hud, webSettings);
  const NonAdvertisingDialogContent nonAdvertising = BuildNonAdvertisingDialog(canvas);
  hud.nonAdvertisingDialog = nonAdvertising.dialog;
  hud.nonAdvertisingOkButton = nonAdvertising.okButton;

  // Last, so it covers everything, panels included.
  GameObject* fade = Stretched("FadeImage", canvas);
  // Takes its grey from the view controller's own constant, so the cover's starting colour cannot
  // drift from the value used there.
  hud.fadeImage = &AddImage(fade, Color::Grey(InGameUIViewController::kFadeGrey), nullptr, true);

  InGameUIViewController::Setup setup;
  setup.scoreText = hud.scoreText;
  setup.fadeImage = hud.fadeImage;
  setup.hitCountAnimationText = hud.hitCountText;
  setup.gameEndViewController = hud.gameEnd;
  setup.gameStartViewController = hud.gameStart;
  setup.backgrounds = hud.backgrounds;
  // The view controller receives the dialog's game object, whereas the two panels are passed as
  // their controllers.
  setup.storeDialog = hud.storeDialog->GetGameObject();
  // These indices follow the order of captionNames above.
  setup.itemBarSpeed = hud.itemCaptions[0];
  setup.itemBarSize = hud.itemCaptions[1];
  setup.itemRecoveryBarrier = hud.itemCaptions[2];
  setup.itemRapidFire = hud.itemCaptions[3];
  setup.enemyNameText = hud.enemyNameText;
  // Added to the still inactive root after its references have been collected, so it is configured
  // before it can wake.
  hud.viewController = &root->AddComponent<InGameUIViewController>();
  hud.viewController->Configure(setup);

  // Wakes the HUD in one step. Objects switched off individually, such as the panels, the store
  // dialog and the second and third bands, keep their own flag and stay hidden.
  root->SetActive(true);
  return hud;
}
