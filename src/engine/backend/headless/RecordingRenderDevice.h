#pragma once
// A render device that draws nothing and remembers everything: the shapes, text runs and GUI
// commands of the last presented frame, plus a running count of frames. Text is measured
// with fixed proportions (half an em per Latin character, a full em for wide East Asian
// characters) so layouts are deterministic without fonts. Drawn text and shape names are
// copied into one character buffer per frame (they are only lent for the call); the buffers
// and lists keep their capacity, so recording a steady frame allocates nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/IRenderDevice.h"

namespace engine {

class RecordingRenderDevice : public IRenderDevice {
 public:
  void BeginFrame(Color clearColor) override;
  void DrawShape(const ShapeDraw& draw) override;
  void DrawText(const TextRunDraw& draw) override;
  TextMetrics MeasureText(std::string_view text, float fontSize, bool bold) override;
  void DrawGui(const std::vector<GuiDraw>& commands) override;
  void EndFrame() override;

  // What the last completed frame drew, in drawing order.
  const std::vector<ShapeDraw>& Shapes() const { return _shapes; }
  const std::vector<TextRunDraw>& Texts() const { return _texts; }
  const std::vector<GuiDraw>& GuiCommands() const { return _gui; }
  Color ClearColor() const { return _clearColor; }
  int FramesPresented() const { return _framesPresented; }

  // Text runs of the last frame joined in drawing order (handy for "is this label shown").
  std::string AllText() const;
  // First shape / text run of the last frame with that object name or containing that text.
  const ShapeDraw* FindShape(std::string_view name) const;
  const TextRunDraw* FindText(std::string_view contains) const;

 private:
  // Draws land in the pending lists and become visible at EndFrame, so a test never reads
  // a half-drawn frame.
  std::vector<ShapeDraw> _pendingShapes, _shapes;
  std::vector<TextRunDraw> _pendingTexts, _texts;  //!< pending runs' text is re-pointed at EndFrame
  // Lent characters of a frame (texts' or names'), back to back, each as a span of the buffer.
  struct CopiedChars {
    std::string chars;
    std::vector<std::size_t> offsets;  //!< where each copy starts
    void Add(std::string_view text);
    void Clear();
    void Swap(CopiedChars& other);
    std::string_view At(std::size_t i) const;
  };
  CopiedChars _pendingTextChars, _textChars;
  CopiedChars _pendingNames, _names;
  std::vector<GuiDraw> _pendingGui, _gui;
  Color _pendingClear = Color::Black(), _clearColor = Color::Black();
  int _framesPresented = 0;
};

}  // namespace engine
