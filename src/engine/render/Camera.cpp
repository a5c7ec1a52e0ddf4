// Orthographic mapping between engine screen pixels and world units; no rotation.
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Converts between screen pixels and world units around the camera's position. The instance
// methods fetch the screen size here, with 540 by 960 standing in when there is no current engine,
// and pass it with the transform's position to the static mappings. Cameras register with the
// Renderer on construction, and Main asks that Renderer for its choice.
void ScreenSize(int& width, int& height) {
  Engine* engine = Engine::TryCurrent();
  width = engine ? engine->ScreenWidth() : 540;
  height = engine ? engine->ScreenHeight() : 960;
}

}  // namespace

Camera::Camera() {
  if (Engine* engine = Engine::TryCurrent()) engine->Subsystem<Renderer>().Register(*this);
}

Camera::~Camera() {
  // This class leaves _renderer null and never assigns it; that is left to its friend Renderer.
  if (_renderer) _renderer->Unregister(*this);
}

Camera* Camera::Main() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  Renderer* renderer = engine->FindSubsystem<Renderer>();
  return renderer ? renderer->MainCamera() : nullptr;
}

float Camera::Aspect() const {
  int w = 0, h = 0;
  ScreenSize(w, h);
  return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::ScreenToWorld(Vector3 p, Vector3 cam, float size, int w, int h) {
  if (h <= 0) return cam;
  // Size 5 on a 540 by 960 screen gives 10 / 960 units per pixel, so the top right corner (540,
  // 960) lies 2.8125 right of and 5 above the camera.
  const float unitsPerPixel = 2.0f * size / static_cast<float>(h);
  return {cam.x + (p.x - static_cast<float>(w) * 0.5f) * unitsPerPixel,
          cam.y + (p.y - static_cast<float>(h) * 0.5f) * unitsPerPixel, cam.z + p.z};
}

Vector3 Camera::WorldToScreen(Vector3 p, Vector3 cam, float size, int w, int h) {
  // A zero size would divide by zero below, so every point maps to the screen centre.
  if (size == 0.0f) return {static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, p.z - cam.z};
  const float pixelsPerUnit = static_cast<float>(h) / (2.0f * size);
  return {(p.x - cam.x) * pixelsPerUnit + static_cast<float>(w) * 0.5f,
          (p.y - cam.y) * pixelsPerUnit + static_cast<float>(h) * 0.5f, p.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  int w = 0, h = 0;
  ScreenSize(w, h);
  return ScreenToWorld(screenPoint, GetTransform()->Position(), _orthographicSize, w, h);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
  int w = 0, h = 0;
  ScreenSize(w, h);
  return WorldToScreen(worldPoint, GetTransform()->Position(), _orthographicSize, w, h);
}

float Camera::PixelsPerUnit() const {
  int w = 0, h = 0;
  ScreenSize(w, h);
  return _orthographicSize != 0.0f ? static_cast<float>(h) / (2.0f * _orthographicSize) : 0.0f;
}

engine::Bounds Camera::ViewBounds() const {
  const Vector3 p = GetTransform()->Position();
  // The second pair holds half the visible width and height, for instance 2.8125 and 5 at size 5
  // on 540 by 960.
  return {{p.x, p.y}, {_orthographicSize * Aspect(), _orthographicSize}};
}

}  // namespace engine
