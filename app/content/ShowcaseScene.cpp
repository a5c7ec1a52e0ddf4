/*
 * Fills the active scene with a sample of world sprites, animated world text and a clickable UI
 * button. BuildWorld places the camera and everything in world units, and BuildButton adds a
 * canvas whose button reacts to press, release and click. The two halves share nothing but the
 * colours, so either can be changed alone.
 */
#include "content/ShowcaseScene.h"

#include <memory>
#include <string>

#include "content/UiParts.h"
#include "content/WorldParts.h"
#include "engine/async/Disposable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr Color kPlayerBlue = Color::Hex(0x3D8BFF);
constexpr Color kEnemyRed = Color::Hex(0xFF4D5E);
constexpr Color kBackground = Color::Hex(0x141A2E);

void AddSprite(const std::string& name, std::shared_ptr<const Sprite> sprite, Vector3 position, Vector2 size,
               Color color, int order) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetPosition(position);
  content_world::AddSprite(*object, std::move(sprite), size, color, order);
}

void BuildWorld() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto& camera = cameraObject->AddComponent<Camera>();
  // The orthographic size is half the view's height: 4.8 shows 9.6 units, which leaves the bars at
  // 3.6 and -3.6 well inside.
  camera.SetOrthographicSize(4.8f);
  camera.SetBackgroundColor(kBackground);

  AddSprite("EnemyBar", Sprite::RoundedBox(0.12f), {0.0f, 3.6f, 0.0f}, {1.6f, 0.25f}, kEnemyRed, 30);
  AddSprite("PlayerBar", Sprite::RoundedBox(0.12f), {0.0f, -3.6f, 0.0f}, {1.6f, 0.25f}, kPlayerBlue, 30);
  AddSprite("Glow", Sprite::Glow(), {0.0f, 0.0f, 0.0f}, {3.0f, 3.0f}, kPlayerBlue.WithAlpha(0.35f), 5);
  for (int i = 0; i < 5; ++i) {
    // x runs from -2 to 2 in steps of one, so blocks 0.8 wide leave gaps of 0.2. The balls squeeze
    // the same x by 0.6, from -1.2 to 1.2, and alternate between heights -1.6 and -1.3.
    const float x = -2.0f + static_cast<float>(i);
    // Dividing by 4, one less than the block count, lets the blend reach both ends: block 0 is
    // pure red, block 2 halfway, block 4 pure blue.
    AddSprite("Block", Sprite::RoundedBox(0.1f), {x, 1.4f, 0.0f}, {0.8f, 0.5f},
              Lerp(kEnemyRed, kPlayerBlue, static_cast<float>(i) / 4.0f), 10);
    AddSprite("Ball", Sprite::Circle(), {x * 0.6f, -1.6f + 0.3f * static_cast<float>(i % 2), 0.0f}, {0.18f, 0.18f},
              i % 2 == 0 ? kPlayerBlue : kEnemyRed, 20);
  }

  GameObject* title = GameObject::Create("Title");
  title->GetTransform()->SetPosition({0.0f, 2.6f, 0.0f});
  auto& text = title->AddComponent<TextMesh>("BARRIER <size=80%>DUEL</size>");
  text.SetFontSize(56.0f);
  text.SetBold(true);
  text.SetOutlineColor(kPlayerBlue);
  text.SetOutlineWidth(2.0f);
  text.SetSortingOrder(40);
  // Drifts between 2.6 and 2.8, 1.2 seconds each way, without end. The link stops the tween
  // together with the title; otherwise it would go on using a destroyed transform.
  DOLocalMoveY(*title->GetTransform(), 2.8f, 1.2f)
      .SetEase(Ease::InOutCubic)
      .SetLoops(-1, LoopType::Yoyo)
      .SetLink(title);
}

void BuildButton() {
  GameObject* canvasObject = CreateUiObject("Canvas", nullptr);
  canvasObject->AddComponent<Canvas>();

  // Canvas units are reference pixels.
  GameObject* buttonObject =
      content_ui::Element("PlayButton", canvasObject->GetTransform(), {0.0f, -220.0f}, {260.0f, 90.0f});
  Button& button = content_ui::AddButton(buttonObject, Sprite::RoundedBox(24.0f), kPlayerBlue);
  content_ui::AddText(content_ui::Stretched("Label", buttonObject->GetTransform()), "PLAY <size=80%>ME</size>",
                      {.fontSize = 40.0f, .bold = true});

  auto& source = buttonObject->AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  // If no clip has this name the source is left without one, and if several do, the last one wins.
  for (const auto& clip : Resources::LoadAllAudioClips("SE")) {
    if (clip->Name() == "se_button") source.SetClip(clip);
  }

  // Pulse on press, back on release, a click sound on a full click.
  Transform* buttonTransform = buttonObject->GetTransform();
  button.OnPointerDown().Subscribe([buttonTransform] { DOScale(*buttonTransform, 1.1f, 0.05f); }).AddTo(button);
  button.OnPointerUp().Subscribe([buttonTransform] { DOScale(*buttonTransform, 1.0f, 0.05f); }).AddTo(button);
  // The lambda holds a plain reference to the source. That works because the source sits on the
  // button's own object and the subscription is tied to the button.
  button.OnClick().Subscribe([&source] { source.Play(); }).AddTo(button);
}

}  // namespace

void BuildShowcaseScene() {
  BuildWorld();
  BuildButton();
}
