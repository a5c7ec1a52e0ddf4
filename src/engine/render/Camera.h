#pragma once
// Orthographic 2D camera: it looks down -z at its transform's x, y; the orthographic size is
// half the visible height in world units and the width follows the screen's aspect. The
// conversions use the current engine screen size (pixels, origin bottom-left). Rotation of
// the camera is not supported. Camera::Main() is the first active and enabled camera tagged
// "MainCamera", in creation order.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Renderer;

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  static Camera* Main();

  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  // Screen width / height.
  float Aspect() const;
  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

  // Screen pixels to world; z of the input is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  // World to screen pixels; z of the result is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;
  // The visible world rectangle.
  engine::Bounds ViewBounds() const;

  // The same mapping as a pure function, for callers without a camera object.
  static Vector3 ScreenToWorld(Vector3 screenPoint, Vector3 cameraPosition, float orthographicSize, int screenWidth,
                               int screenHeight);
  static Vector3 WorldToScreen(Vector3 worldPoint, Vector3 cameraPosition, float orthographicSize, int screenWidth,
                               int screenHeight);

 private:
  friend class Renderer;
  Renderer* _renderer = nullptr;
  std::uint64_t _sequence = 0;
  float _orthographicSize = 5.0f;
  Color _backgroundColor = Color::Hex(0x1E2233);
};

}  // namespace engine
