/*
 * Builds the store address for this application, opens it on OK and closes the dialog on either
 * button. Start wires both buttons, so Configure has to supply them first; OnOk combines the
 * configured page with the application's identifier through StorePageUrl. The dialog is only
 * deactivated, so it can be shown again.
 */
#include "ui/StoreDialog.h"

#include "common/ComponentExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIUtility.h"

namespace {

// RFC 3986 unreserved characters pass; every other byte is written as %XX.
std::string PercentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed; without the cast a byte above 0x7F would give a negative index
    // into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      // High half first: '/' is 0x2F and becomes %2F.
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

}  // namespace

void StoreDialog::Configure(const Setup& setup) { _setup = setup; }

std::string StoreDialog::StorePageUrl(const std::string& storeDetailsUrl, const std::string& packageId) {
  // An address ending in "?hl=en" gets "&id=", one without a query gets "?id=".
  const char separator = storeDetailsUrl.find('?') == std::string::npos ? '?' : '&';
  return storeDetailsUrl + separator + "id=" + PercentEncode(packageId);
}

void StoreDialog::Start() {
  const auto subscribe = [this](engine::Button& button, auto onClick) {
    UIUtility::TouchButton(button, UIUtility::kButtonExpansionRate, "").OnClick().Subscribe(onClick).AddTo(*this);
  };
  subscribe(*_setup.okButton, [this] { OnOk(); });
  subscribe(*_setup.cancelButton, [this] { OnCancel(); });
}

void StoreDialog::OnOk() {
  // OpenURL refuses (and logs) anything but an http(s) address; the dialog closes either way.
  engine::Application::OpenURL(StorePageUrl(_setup.storeDetailsUrl, engine::Application::Identifier()));
  ComponentExtensions::SetActive(*this, false);
}

void StoreDialog::OnCancel() { ComponentExtensions::SetActive(*this, false); }
