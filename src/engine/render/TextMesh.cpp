// World text: reference-pixel sizes scaled to the camera, laid out by TextLayout.
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/TextLayout.h"

namespace engine {

bool TextMesh::CullingBounds(engine::Bounds& /*out*/) const {
  // Text extents need the device's font metrics; world text is always drawn.
  return false;
}

void TextMesh::Draw(IRenderDevice& device, const Camera& camera) {
  if (_text.empty() || _color.a <= 0) return;
  const Transform* t = GetTransform();
  const float scale = std::abs(t->LossyScale().y);
  const float pixels = camera.PixelsPerUnit() / kReferencePixelsPerUnit * scale;
  TextStyle style;
  style.fontSize = _fontSize * pixels;
  style.bold = _bold;
  style.color = _color;
  style.outlineColor = _outlineColor;
  style.outlineWidth = _outlineWidth * pixels;
  style.anchor = _anchor;
  if (style.fontSize < 0.5f) return;
  const Vector3 at = camera.WorldToScreenPoint(t->Position());
  for (const TextRunDraw& run : _layout.Arrange(device, _text, style, {at.x, at.y})) device.DrawText(run);
}

}  // namespace engine
