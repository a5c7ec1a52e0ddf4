#pragma once
// Keys the game and its tools read. Backends map their own key codes onto these.
namespace engine {

enum class KeyCode {
  None = 0,
  Escape,  //!< also the Android back key
  Return,
  Space,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  F1,
  F2,
  F3,
  F4,
};

}  // namespace engine
