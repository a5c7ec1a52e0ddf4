#pragma once
// Text style of the immediate-mode GUI: font size in pixels (0 = the GUI default), the text
// colour of the normal state and the alignment inside the rectangle.
#include "engine/math/Color.h"
#include "engine/render/TextAnchor.h"

namespace engine {

struct GuiStyle {
  int fontSize = 0;
  Color normalTextColor = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
