#pragma once
// Asks the player to rate the game in the store. OK opens this application's store page and
// closes the dialog; cancel only closes it. Shown by activating its object, hidden by
// deactivating it; the buttons are wired once, on its first active frame.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

class StoreDialog : public engine::Component {
 public:
  struct Setup {
    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
    // The store's details page, e.g. "https://play.google.com/store/apps/details".
    std::string storeDetailsUrl;
  };
  void Configure(const Setup& setup);

  // The details page of packageId: the identifier percent-encoded as the value of the query key
  // "id", appended with "?" or, when the address has a query already, "&".
  static std::string StorePageUrl(const std::string& storeDetailsUrl, const std::string& packageId);

  void Start() override;

 private:
  void OnOk();
  void OnCancel();

  Setup _setup;
};
