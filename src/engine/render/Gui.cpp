// Immediate-mode GUI calls record into the current engine's Renderer for its GUI pass.
#include "engine/render/Gui.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Turns each GUI call into a GuiDraw record and hands it to the Renderer. Box and both Label
// overloads pass through here, and without a current engine the call does nothing. The text is
// copied into the record, so the caller's view need not outlive the call.
void Record(GuiDrawKind kind, GuiRect rect, std::string_view text, const GuiStyle& style) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  GuiDraw draw;
  draw.kind = kind;
  draw.rect = rect;
  draw.text = std::string(text);
  draw.fontSize = style.fontSize;
  draw.color = style.normalTextColor;
  draw.anchor = static_cast<int>(style.alignment);
  engine->Subsystem<Renderer>().RecordGui(std::move(draw));
}

}  // namespace

void Gui::Box(GuiRect rect, std::string_view text) {
  // Only the alignment departs from the default style.
  GuiStyle style;
  style.alignment = TextAnchor::UpperCenter;
  Record(GuiDrawKind::Box, rect, text, style);
}

void Gui::Label(GuiRect rect, std::string_view text) { Record(GuiDrawKind::Label, rect, text, GuiStyle{}); }

void Gui::Label(GuiRect rect, std::string_view text, const GuiStyle& style) {
  Record(GuiDrawKind::Label, rect, text, style);
}

}  // namespace engine
