// Recorder device: pending lists swapped in at EndFrame; fixed-proportion text metrics.
#include "engine/backend/headless/RecordingRenderDevice.h"

#include <cstdint>

#include "engine/render/Utf8.h"

namespace engine {

void RecordingRenderDevice::BeginFrame(Color clearColor) {
  _pendingShapes.clear();
  _pendingTexts.clear();
  _pendingChars.clear();
  _pendingOffsets.clear();
  _pendingGui.clear();
  _pendingClear = clearColor;
}

void RecordingRenderDevice::DrawShape(const ShapeDraw& draw) { _pendingShapes.push_back(draw); }

void RecordingRenderDevice::DrawText(const TextRunDraw& draw) {
  _pendingOffsets.push_back(_pendingChars.size());
  _pendingChars.append(draw.text);
  _pendingTexts.push_back(draw);
  _pendingTexts.back().text = {};  // the caller's characters are not ours to keep
}

TextMetrics RecordingRenderDevice::MeasureText(std::string_view text, float fontSize, bool /*bold*/) {
  float ems = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t cp = NextCodePoint(text, i);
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
  _chars.swap(_pendingChars);
  _offsets.swap(_pendingOffsets);
  // Views are made after the swap: a short buffer's characters move with it.
  const std::string_view chars = _chars;
  for (std::size_t i = 0; i < _texts.size(); ++i) {
    const std::size_t end = i + 1 < _texts.size() ? _offsets[i + 1] : chars.size();
    _texts[i].text = chars.substr(_offsets[i], end - _offsets[i]);
  }
  _gui.swap(_pendingGui);
  _clearColor = _pendingClear;
  _pendingShapes.clear();
  _pendingTexts.clear();
  _pendingChars.clear();
  _pendingOffsets.clear();
  _pendingGui.clear();
  ++_framesPresented;
}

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

const TextRunDraw* RecordingRenderDevice::FindText(std::string_view contains) const {
  for (const auto& t : _texts)
    if (t.text.find(contains) != std::string_view::npos) return &t;
  return nullptr;
}

}  // namespace engine
