/*
 * A closable message box: Show fills in the text and activates the object, and the OK button wired
 * in Start deactivates it again.
 */
#include "ui/NonAdvertisingDialog.h"

#include "common/ComponentExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIUtility.h"

void NonAdvertisingDialog::Configure(const Setup& setup) { _setup = setup; }

void NonAdvertisingDialog::Show(const std::string& message) {
  // Set before activation, so an earlier message does not flash up.
  if (_setup.messageText != nullptr) _setup.messageText->SetText(message);
  ComponentExtensions::SetActive(*this, true);
}

void NonAdvertisingDialog::Start() {
  UIUtility::TouchButton(*_setup.okButton, UIUtility::kButtonExpansionRate, "")
      .OnClick()
      .Subscribe([this] { ComponentExtensions::SetActive(*this, false); })
      .AddTo(*this);
}
