#pragma once
// The pieces every canvas builder places by hand: the game's palette, anchored and stretched
// elements, images, text labels in one style record, sprite buttons, and the menu scenes'
// main camera. One place, so the title, the HUD and the flow screens look like one game.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/TextAnchor.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace content_ui {

// The player's side is blue, the enemy's red, rewards gold, panels a deep navy.
constexpr engine::Color kPlayerBlue = engine::Color::Hex(0x3D8BFF);
constexpr engine::Color kPlayerBlueDark = engine::Color::Hex(0x2459C9);
constexpr engine::Color kEnemyRed = engine::Color::Hex(0xFF5A5F);
constexpr engine::Color kGold = engine::Color::Hex(0xFFD166);
constexpr engine::Color kInk = engine::Color::Hex(0x0B1024);
constexpr engine::Color kPanel = engine::Color::Hex(0x1A2344);
constexpr engine::Color kPanelDeep = engine::Color::Hex(0x111831);
constexpr engine::Color kMuted = engine::Color::Hex(0xA9B3D6);
constexpr engine::Color kBackgroundTop = engine::Color::Hex(0x1E2C57);
constexpr engine::Color kBackgroundBottom = kInk;

struct TextStyle {
  float fontSize = 28.0f;
  engine::Color color = engine::Color::White();
  bool bold = false;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  engine::Color outline = engine::Color::Clear();
  float outlineWidth = 0.0f;
};

engine::RectTransform& Rect(engine::GameObject* object);

// An element of size at position, anchored at one point of its parent (the centre by default).
engine::GameObject* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// An element filling its parent.
engine::GameObject* Stretched(const std::string& name, engine::Transform* parent);

engine::Image& AddImage(engine::GameObject* object, engine::Color color,
                        std::shared_ptr<const engine::Sprite> sprite = nullptr, bool raycastTarget = false);
// Labels never catch the pointer.
engine::Text& AddText(engine::GameObject* object, std::string text, const TextStyle& style);
engine::Text& Label(const std::string& name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                    std::string text, const TextStyle& style);
// The sprite is the button's graphic and catches the pointer.
engine::Button& AddButton(engine::GameObject* object, std::shared_ptr<const engine::Sprite> sprite,
                          engine::Color color = engine::Color::White());

// A rounded, gradient button with a caption.
engine::Button& MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& caption, engine::Color top, engine::Color bottom);
// The dimmed backdrop (it catches the pointer) and the card of a modal panel.
engine::GameObject* Card(engine::Transform* panel, engine::Vector2 size, engine::Vector2 position = {0.0f, 0.0f});

// The gold coin shown beside every balance.
engine::Image& CoinIcon(engine::Transform* parent, engine::Vector2 position, float size);

// "Main Camera", tagged as the main one, clearing to background.
engine::Camera& BuildMainCamera(engine::Color background);
// Keeps the 540 x 960 reference in view on every frame, whatever the window does.
void KeepReferenceInView(engine::Camera& camera);

}  // namespace content_ui
