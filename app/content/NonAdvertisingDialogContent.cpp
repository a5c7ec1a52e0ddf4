/*
 * Builds the dialog with its card, message and OK button, and returns pointers to the parts. The
 * same text and button go into the dialog's Setup and the returned struct, so caller and dialog
 * act on the same objects.
 */
#include "content/NonAdvertisingDialogContent.h"

#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/NonAdvertisingDialog.h"

using namespace content_ui;

NonAdvertisingDialogContent BuildNonAdvertisingDialog(engine::Transform* canvas) {
  engine::GameObject* dialog = Stretched("NonAdvertisingDialog", canvas);
  engine::GameObject* card = Card(dialog->GetTransform(), {430.0f, 300.0f});
  engine::Transform* c = card->GetTransform();

  NonAdvertisingDialogContent content;
  NonAdvertisingDialog::Setup setup;
  // Room for the three-line message; the one-line one wraps.
  setup.messageText = &Label("Message", c, {0.0f, 44.0f}, {390.0f, 140.0f}, "", {.fontSize = 24.0f});
  setup.messageText->SetWrap(true);
  setup.okButton = &MakeButton("OkButton", c, {0.0f, -90.0f}, {200.0f, 70.0f}, "OK", kPlayerBlue, kPlayerBlueDark);
  content.messageText = setup.messageText;
  content.okButton = setup.okButton;

  content.dialog = &dialog->AddComponent<NonAdvertisingDialog>();
  content.dialog->Configure(setup);
  // Hidden as the last step, once the component is configured; the returned pointers still refer
  // to the inactive objects.
  dialog->SetActive(false);
  return content;
}
