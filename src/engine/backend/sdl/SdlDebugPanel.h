#pragma once
// The debug panel drawn with Dear ImGui: one window over the game's viewport, a collapsible
// section per registered container, and per entry
//  - int field: its display name with the range beside it, and a number box with - / + step
//    buttons (the entry's increment; ten steps with Ctrl); a typed value is taken on Enter;
//  - float field: the same with two decimals;
//  - button: a full-width button with the display name.
// The display names are Japanese: the panel has its own font, Noto Sans CJK JP with ImGui's
// Japanese glyph ranges, and the whole panel (text, padding, buttons) scales with the viewport
// from the 540 x 960 reference so it stays usable in a small window.
#include <memory>

#include "engine/render/Letterbox.h"

struct ImFont;
struct ImGuiStyle;

namespace engine {

class DebugPanel;

class SdlDebugPanel {
 public:
  SdlDebugPanel();
  ~SdlDebugPanel();
  SdlDebugPanel(const SdlDebugPanel&) = delete;
  SdlDebugPanel& operator=(const SdlDebugPanel&) = delete;

  // Adds the panel's font to the current ImGui font atlas (before the atlas is first built);
  // without the font file the panel falls back to the GUI's font (logged).
  void LoadFont();
  // Inside an ImGui frame.
  void Draw(DebugPanel& panel, const Viewport& viewport);

 private:
  void ApplyScale(float scale);

  ImFont* _font = nullptr;
  std::unique_ptr<ImGuiStyle> _baseStyle;
  float _scale = 0.0f;
};

}  // namespace engine
