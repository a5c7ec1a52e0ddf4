#include "ui/NonAdvertisingDialog.h"

#include "common/ComponentExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIUtility.h"

void NonAdvertisingDialog::Configure(const Setup& setup) {
  _okButton = setup.okButton;
  _messageText = setup.messageText;
}

void NonAdvertisingDialog::Show(const std::string& message) {
  if (_messageText != nullptr) _messageText->SetText(message);
  ComponentExtensions::SetActive(*this, true);
}

void NonAdvertisingDialog::Start() {
  UIUtility::TouchButton(*_okButton, UIUtility::kButtonExpansionRate, "")
      .OnClick()
      .Subscribe([this] { ComponentExtensions::SetActive(*this, false); })
      .AddTo(*this);
}
