#pragma once
// The message the advertising layer shows when an ad cannot play (no network, no video ready).
// Its OK button closes it. Shown by activating its object; the button is wired once, on its
// first active frame.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class NonAdvertisingDialog : public engine::Component {
 public:
  struct Setup {
    engine::Button* okButton = nullptr;
    engine::Text* messageText = nullptr;  //!< the text the advertising layer sets
  };
  void Configure(const Setup& setup);

  // Sets the message and shows the dialog.
  void Show(const std::string& message);

  void Start() override;

 private:
  Setup _setup;
};
