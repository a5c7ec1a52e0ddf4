// Recorder device: pending lists swapped in at EndFrame; fixed-proportion text metrics.
#include "engine/backend/headless/RecordingRenderDevice.h"

#include <cstdint>

#include "engine/render/Utf8.h"

namespace engine {

// Clearing here also drops whatever an earlier frame left pending without reaching EndFrame.
void RecordingRenderDevice::BeginFrame(Color clearColor) {
  _pendingShapes.clear();
  _pendingTexts.clear();
  _pendingTextChars.Clear();
  _pendingNames.Clear();
  _pendingGui.clear();
  _pendingClear = clearColor;
}

void RecordingRenderDevice::CopiedChars::Add(std::string_view text) {
  // Only the start is stored; the end is the next copy's start, or the buffer's end for the last
  // one.
  offsets.push_back(chars.size());
  chars.append(text);
}

void RecordingRenderDevice::CopiedChars::Clear() {
  chars.clear();
  offsets.clear();
}

void RecordingRenderDevice::CopiedChars::Swap(CopiedChars& other) {
  chars.swap(other.chars);
  offsets.swap(other.offsets);
}

// After adding "ab" and "cde" the offsets are 0 and 2, so At(0) spans 0 to 2 and At(1) spans 2 to
// 5. The index must be below the number of copies, and the view holds only until the buffer
// changes.
std::string_view RecordingRenderDevice::CopiedChars::At(std::size_t i) const {
  const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : chars.size();
  return std::string_view(chars).substr(offsets[i], end - offsets[i]);
}

void RecordingRenderDevice::DrawShape(const ShapeDraw& draw) {
  // One name is added per shape, even an empty one, so that name i belongs to shape i when
  // EndFrame joins them again.
  _pendingNames.Add(draw.name);
  _pendingShapes.push_back(draw);
  _pendingShapes.back().name = {};  // the caller's characters are not ours to keep
}

void RecordingRenderDevice::DrawText(const TextRunDraw& draw) {
  _pendingTextChars.Add(draw.text);
  _pendingTexts.push_back(draw);
  _pendingTexts.back().text = {};
}

TextMetrics RecordingRenderDevice::MeasureText(std::string_view text, float fontSize, bool /*bold*/) {
  float ems = 0;
  for (std::size_t i = 0; i < text.size();) {
    // NextCodePoint moves i forward, which is why the loop header has no increment.
    const std::uint32_t cp = NextCodePoint(text, i);
    // One narrow and one wide character make 1.5 ems, which is 30 units at font size 20.
    ems += cp >= 0x2E80 ? 1.0f : 0.5f;
  }
  return {ems * fontSize, fontSize * 0.8f, fontSize * 0.2f};
}

void RecordingRenderDevice::DrawGui(const std::vector<GuiDraw>& commands) {
  _pendingGui.insert(_pendingGui.end(), commands.begin(), commands.end());
}

void RecordingRenderDevice::EndFrame() {
  _shapes.swap(_pendingShapes);
  _texts.swap(_pendingTexts);
  _textChars.Swap(_pendingTextChars);
  _names.Swap(_pendingNames);
  // Views are made after the swap: a short buffer's characters move with it.
  for (std::size_t i = 0; i < _texts.size(); ++i) _texts[i].text = _textChars.At(i);
  for (std::size_t i = 0; i < _shapes.size(); ++i) _shapes[i].name = _names.At(i);
  _gui.swap(_pendingGui);
  _clearColor = _pendingClear;
  // After the swaps the pending lists hold the previous frame. Clearing them keeps their capacity
  // for the next one, and ends the life of pointers that FindShape or FindText returned earlier.
  _pendingShapes.clear();
  _pendingTexts.clear();
  _pendingTextChars.Clear();
  _pendingNames.Clear();
  _pendingGui.clear();
  ++_framesPresented;
}

// Runs are joined without a separator, so a search in the result can match across two neighbouring
// runs.
std::string RecordingRenderDevice::AllText() const {
  std::string all;
  for (const auto& t : _texts) all += t.text;
  return all;
}

const ShapeDraw* RecordingRenderDevice::FindShape(std::string_view name) const {
  for (const auto& s : _shapes)
    if (s.name == name) return &s;
  return nullptr;
}

// Returns the first match in drawing order; an empty search string matches the first run, if there
// is one.
const TextRunDraw* RecordingRenderDevice::FindText(std::string_view contains) const {
  for (const auto& t : _texts)
    if (t.text.find(contains) != std::string_view::npos) return &t;
  return nullptr;
}

}  // namespace engine
