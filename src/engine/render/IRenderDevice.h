#pragma once
// The one seam between the engine's drawing and a graphics backend. Everything handed to a
// device is already in screen pixels (origin bottom-left, y up), so a device never needs to
// know about cameras, transforms or rich text. The SDL backend rasterises; the headless
// backend records, which is what tests read.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

enum class SpriteShape { Rect, RoundedBox, Circle, Ring, Glow };

struct ShapeDraw {
  SpriteShape shape = SpriteShape::Rect;
  Vector2 center;             //!< screen pixels
  Vector2 size;               //!< screen pixels, full width and height
  float rotationDegrees = 0;  //!< counter-clockwise
  float cornerRadius = 0;     //!< pixels, rounded boxes
  float thickness = 0;        //!< pixels, rings
  Color color;                //!< multiplies the shape (and its gradient)
  bool hasGradient = false;
  Color gradientTop;
  Color gradientBottom;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;  //!< informational: the order is already applied by the caller
  // The object drawn, for tests and debugging: a view (usually of the object's name) valid
  // only during the DrawShape call, like a text run's characters.
  std::string_view name;
};

// One run of text in one size and style, placed by the left end of its baseline. The text is
// a view (usually into the drawing component's laid-out copy) valid only during the DrawText
// call: a device that keeps runs past the call copies the characters.
struct TextRunDraw {
  std::string_view text;  //!< UTF-8, no markup left
  Vector2 baselineLeft;
  float fontSize = 16;  //!< pixels (em size)
  bool bold = false;
  Color color;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  //!< pixels; 0 for none
};

struct TextMetrics {
  float width = 0;
  float ascent = 0;   //!< above the baseline
  float descent = 0;  //!< below the baseline, positive
  float Height() const { return ascent + descent; }
};

// Immediate-mode GUI rectangles use GUI coordinates: pixels, origin top-left, y down.
struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

enum class GuiDrawKind { Box, Label };

struct GuiDraw {
  GuiDrawKind kind = GuiDrawKind::Label;
  GuiRect rect;
  std::string text;
  int fontSize = 0;  //!< 0 means the GUI default
  Color color = Color::White();
  int anchor = 0;  //!< TextAnchor as int, to keep this header free of layout types
};

class IRenderDevice {
 public:
  virtual ~IRenderDevice() = default;

  // Starts a frame, clearing the screen to the colour.
  virtual void BeginFrame(Color clearColor) = 0;
  virtual void DrawShape(const ShapeDraw& draw) = 0;
  virtual void DrawText(const TextRunDraw& draw) = 0;
  // Size of a plain run as DrawText would draw it.
  virtual TextMetrics MeasureText(std::string_view text, float fontSize, bool bold) = 0;
  // The immediate-mode GUI of the frame, drawn over everything else.
  virtual void DrawGui(const std::vector<GuiDraw>& commands) = 0;
  // Ends the frame (the SDL device presents here).
  virtual void EndFrame() = 0;
};

}  // namespace engine
