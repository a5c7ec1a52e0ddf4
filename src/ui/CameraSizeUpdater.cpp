/*
 * Derives an orthographic size from the screen's height / width ratio and writes it to the camera
 * when that ratio changes. Configure, Awake and Update share UpdateOrthographicSize, which uses
 * _currentAspect to skip an unchanged screen.
 */
#include "ui/CameraSizeUpdater.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace {

// Equal within float tolerance relative to the magnitudes, as the editor's own comparison.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  // The second bound takes over near zero, where the relative one shrinks to nothing.
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
}

}  // namespace

void CameraSizeUpdater::Configure(const Setup& setup) {
  _setup = setup;
  // No real screen has aspect 0, so the next comparison is sure to see a change.
  _currentAspect = 0.0f;
  UpdateOrthographicSize();
}

void CameraSizeUpdater::Awake() { UpdateOrthographicSize(); }

void CameraSizeUpdater::Update() {
  if (_setup.isAlwaysUpdate) UpdateOrthographicSize();
}

float CameraSizeUpdater::OrthographicSizeFor(BaseType baseType, float baseWidth, float baseHeight, float pixelPerUnit,
                                             float aspect) {
  // The orthographic size is half the visible height: 960 / 100 * 0.5 = 4.8.
  const float heightSize = baseHeight / pixelPerUnit * 0.5f;
  const float baseAspect = baseHeight / baseWidth;
  // Keeps the base width filling the screen: 540 x 1200 has aspect 2.222 against the base 1.778,
  // so 4.8 grows to 6.0.
  const float widthSize = heightSize * (aspect / baseAspect);
  switch (baseType) {
    case BaseType::Height:
      return heightSize;
    case BaseType::Width:
      return widthSize;
    case BaseType::Both:
      break;
  }
  // Both comes down to the larger size: a relatively taller screen must fit the width, a wider one
  // the height.
  return baseAspect <= aspect ? widthSize : heightSize;
}

void CameraSizeUpdater::UpdateOrthographicSize() {
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  // A minimised window reports an empty screen; its aspect would give an infinite or NaN size.
  if (width <= 0 || height <= 0) return;
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  if (Approximately(aspect, _currentAspect)) return;
  _currentAspect = aspect;
  if (_setup.camera == nullptr) _setup.camera = GetComponent<engine::Camera>();
  if (_setup.camera == nullptr) return;
  _setup.camera->SetOrthographicSize(
      OrthographicSizeFor(_setup.baseType, _setup.baseWidth, _setup.baseHeight, _setup.pixelPerUnit, _currentAspect));
}
