#pragma once
// The in-game HUD canvas as an editor would author it: the band backgrounds (header and footer
// strips), the "VS" line and the score, the item captions, the hit-count popup, the ball
// manager's idle hint, the start and end panels, the store and no-ad dialogs and, on top of
// everything, the grey screen cover. Every reference of InGameUIViewController and of the
// panels and dialogs is wired here; the match manager and the ball manager are wired by the
// scene that places this HUD, from the pieces returned.
#include <array>
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class GameEndViewController;
class GameStartViewController;
class InGameUIViewController;
class NonAdvertisingDialog;
class StoreDialog;
struct WebSettings;

struct HudContent {
  engine::GameObject* root = nullptr;  //!< the canvas object; carries the view controller
  engine::Canvas* canvas = nullptr;
  InGameUIViewController* viewController = nullptr;
  GameStartViewController* gameStart = nullptr;
  GameEndViewController* gameEnd = nullptr;
  StoreDialog* storeDialog = nullptr;
  NonAdvertisingDialog* nonAdvertisingDialog = nullptr;
  // The ball manager's idle hint (its `_noneFireText`): transparent at rest.
  engine::Text* noneFireText = nullptr;

  // Elements for tests, the showcase and the built-in player.
  engine::Text* scoreText = nullptr;
  engine::Text* enemyNameText = nullptr;
  engine::Image* fadeImage = nullptr;
  engine::Text* hitCountText = nullptr;
  std::array<engine::Image*, 3> backgrounds{};
  // Indexed by ItemType: BoostBarSpeed, BoostBarSize, RecoveryBarrier, BoostRapidFire.
  std::array<engine::Text*, 4> itemCaptions{};
  engine::Button* startButton = nullptr;
  engine::Button* endButton = nullptr;
  engine::Button* storeOkButton = nullptr;
  engine::Button* storeCancelButton = nullptr;
  engine::Button* nonAdvertisingOkButton = nullptr;
};

// The sorting order of the HUD canvas.
inline constexpr int kHudCanvasSortingOrder = 10;

// Builds the HUD under parent (nullptr: a root of the scene being built). The hierarchy is
// assembled inactive and switched on once wired, so its components wake with every reference
// set, inside or outside a scene build or Instantiate. The store dialog opens
// webSettings.storeDetailsUrl with this application's identifier.
HudContent BuildHudContent(engine::Transform* parent, const WebSettings& webSettings);
