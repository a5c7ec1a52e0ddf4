#pragma once
// Immediate-mode GUI for OnGUI: calls record commands for this frame's GUI pass, drawn over
// everything (Dear ImGui in the SDL backend, recorded headless). Rectangles are GUI
// coordinates: pixels, origin top-left, y down. Call only from OnGUI; commands recorded
// elsewhere are dropped when the next GUI pass starts.
#include <string_view>

#include "engine/render/GuiStyle.h"
#include "engine/render/IRenderDevice.h"

namespace engine {

class Gui {
 public:
  // A translucent dark panel with optional text centred at its top.
  static void Box(GuiRect rect, std::string_view text);
  static void Label(GuiRect rect, std::string_view text);
  static void Label(GuiRect rect, std::string_view text, const GuiStyle& style);
};

}  // namespace engine
