// The debug panel's ImGui window: font, scaling and one widget per entry kind.
#include "engine/backend/sdl/SdlDebugPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/debug/DebugOption.h"
#include "engine/debug/DebugPanel.h"

namespace engine {
namespace {

// Each frame, Draw turns the viewport height into a scale, fits ImGui's style and the text to it,
// then walks the panel's sections and rows. Widgets report back through DebugPanel's Edit, Press
// and SetOpen, so no entry value is stored here. The style belongs to the current ImGui context,
// so scaling it also affects other windows drawn there.
constexpr const char* kPanelFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kPanelFontJapaneseFace = 0;  // the collection's first face is the JP one
constexpr float kPanelFontAtlasSize = 32.0f;
constexpr float kReferenceHeight = 960.0f;
constexpr float kFontSizeAtReference = 22.0f;
constexpr float kMinFontSize = 12.0f;
constexpr float kMarginAtReference = 8.0f;
constexpr int kFastStepFactor = 10;

// An empty result means no range, and DrawField then leaves out the brackets. Bounds too long for
// the buffer are cut short, not overrun.
std::string RangeText(const DebugOption& option) {
  if (!option.range) return {};
  char text[64];
  if (option.kind == DebugOptionKind::IntField) {
    std::snprintf(text, sizeof text, "%.0f - %.0f", option.range->min, option.range->max);
  } else {
    std::snprintf(text, sizeof text, "%g - %g", option.range->min, option.range->max);
  }
  return text;
}

void DrawField(DebugPanel& panel, DebugPanel::Row& row) {
  const DebugOption& option = *row.option;
  ImGui::TextUnformatted(option.displayName.c_str());
  if (const std::string range = RangeText(option); !range.empty()) {
    ImGui::SameLine();
    ImGui::TextDisabled("(%s)", range.c_str());
  }
  ImGui::SetNextItemWidth(-1.0f);
  // The "##" prefix hides the label but still gives the widget its ID.
  const std::string id = "##" + option.name;
  const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue;
  if (option.kind == DebugOptionKind::IntField) {
    int value = static_cast<int>(row.value);
    // Truncation comes before the floor: an increment of 2.7 steps by 2, and 0.25 becomes 0, then
    // 1. A step of 0 would remove ImGui's step buttons.
    const int step = std::max(1, static_cast<int>(option.increment));
    if (ImGui::InputInt(id.c_str(), &value, step, step * kFastStepFactor, flags)) panel.Edit(row, value);
  } else {
    double value = row.value;
    const double step = option.increment;
    if (ImGui::InputDouble(id.c_str(), &value, step, step * kFastStepFactor, "%.2f", flags)) panel.Edit(row, value);
  }
}

}  // namespace

// Defined here because unique_ptr's deleter needs the complete ImGuiStyle, which the header only
// forward-declares.
SdlDebugPanel::SdlDebugPanel() = default;
SdlDebugPanel::~SdlDebugPanel() = default;

void SdlDebugPanel::LoadFont() {
  ImGuiIO& io = ImGui::GetIO();
  ImFontConfig config;
  config.FontNo = kPanelFontJapaneseFace;
  _font =
      io.Fonts->AddFontFromFileTTF(kPanelFontPath, kPanelFontAtlasSize, &config, io.Fonts->GetGlyphRangesJapanese());
  if (_font == nullptr) Log::Error(std::string("debug panel: no font at ") + kPanelFontPath);
}

void SdlDebugPanel::ApplyScale(float scale) {
  if (scale == _scale) return;
  ImGuiStyle& style = ImGui::GetStyle();
  // ScaleAllSizes multiplies in place, so each change starts from this unscaled copy. Otherwise
  // going from 0.5 to 1.0 would leave sizes halved.
  if (!_baseStyle) _baseStyle = std::make_unique<ImGuiStyle>(style);
  style = *_baseStyle;
  style.ScaleAllSizes(scale);
  _scale = scale;
}

void SdlDebugPanel::Draw(DebugPanel& panel, const Viewport& viewport) {
  if (!panel.IsOpen() || viewport.height <= 0) return;
  const float scale = static_cast<float>(viewport.height) / kReferenceHeight;
  ApplyScale(scale);
  // A 480-pixel-high viewport gives scale 0.5: text would be 11, so the minimum lifts it to 12,
  // while the margin shrinks to 4.
  const float fontSize = std::max(kMinFontSize, kFontSizeAtReference * scale);
  const float margin = kMarginAtReference * scale;

  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(viewport.x) + margin, static_cast<float>(viewport.y) + margin));
  ImGui::SetNextWindowSize(
      ImVec2(static_cast<float>(viewport.width) - 2 * margin, static_cast<float>(viewport.height) - 2 * margin));
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (_font != nullptr) ImGui::PushFont(_font);
  bool open = true;
  if (ImGui::Begin("Debug", &open, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse)) {
    // Dividing by the current font's own size makes this work for the fallback font too; 22 over
    // 32 gives 0.6875.
    ImGui::SetWindowFontScale(fontSize / ImGui::GetFont()->FontSize);
    for (DebugPanel::Section& section : panel.Sections()) {
      if (!ImGui::CollapsingHeader(section.heading.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      // Scopes widget IDs to the section, so equal names in different sections don't clash.
      ImGui::PushID(section.heading.c_str());
      for (DebugPanel::Row& row : section.rows) {
        if (row.option->IsField()) {
          DrawField(panel, row);
        } else if (ImGui::Button(row.option->displayName.c_str(), ImVec2(-1.0f, 0.0f))) {
          panel.Press(row);
        }
      }
      ImGui::PopID();
    }
  }
  // ImGui requires End even when Begin returns false.
  ImGui::End();
  if (_font != nullptr) ImGui::PopFont();
  if (!open) panel.SetOpen(false);  // the window's close box
}

}  // namespace engine
