#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::DrawUi(IRenderDevice& device, float groupAlpha) {
  if (_text.empty()) return;
  const Bounds box = Rect()->WorldBounds();
  const float pixelsPerUnit = std::fabs(GetTransform()->LossyScale().y);
  const Color color = DrawColor(groupAlpha);

  TextStyle style;
  style.fontSize = _fontSize * pixelsPerUnit;
  if (style.fontSize <= 0.0f) return;
  style.bold = _bold;
  style.color = color;
  style.outlineColor = _outlineColor.WithAlpha(_outlineColor.a * color.a);
  style.outlineWidth = _outlineWidth * pixelsPerUnit;
  style.anchor = _alignment;
  style.lineSpacing = _lineSpacing;
  for (const TextRunDraw& run : _layout.ArrangeInBox(device, _text, style, box.Min(), box.Size())) {
    device.DrawText(run);
  }
}

}  // namespace engine
