#pragma once
// The no-advertising dialog as the HUD and the boot scene place it: a modal card with the
// message the advertising manager sets and an OK button, built hidden.
namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class NonAdvertisingDialog;

struct NonAdvertisingDialogContent {
  NonAdvertisingDialog* dialog = nullptr;
  engine::Text* messageText = nullptr;
  engine::Button* okButton = nullptr;
};

NonAdvertisingDialogContent BuildNonAdvertisingDialog(engine::Transform* canvas);
