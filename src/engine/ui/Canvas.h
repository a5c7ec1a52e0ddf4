#pragma once
// A screen-space UI root. Its rect is the screen expressed in canvas units: the 540x960
// reference is scaled to fit, by the smaller of width/540 and height/960, so the whole
// reference area is always visible and the extra room of a wider or taller screen extends
// the canvas on that axis: 1080x1920 gives scale 2 and exactly the reference, 1080x2400 scale 2
// and a 540x1200 canvas, 1440x1080 (landscape) scale 1.125 and a 1280x960 canvas. Anchors
// decide where elements go in the extra room.
// The canvas places its own Transform so that world coordinates below it are screen pixels
// (origin bottom-left), like an overlay canvas. Children draw in hierarchy order (parents
// first, siblings in order); canvases draw by ascending SortingOrder, then creation order.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;
class UiSystem;

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 540.0f;
  static constexpr float kReferenceHeight = 960.0f;

  // Screen pixels per canvas unit for a screen of that size.
  static float ScaleFactorFor(int screenWidth, int screenHeight);

  float ScaleFactor() const { return _scaleFactor; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  RectTransform& Rect() const { return *_rect; }

  // Fits the canvas to the current screen size. The UI system calls this every frame; call it
  // yourself after changing the screen size when you need positions in the same frame.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UiSystem;
  RectTransform* _rect = nullptr;
  UiSystem* _system = nullptr;  //!< set while registered
  float _scaleFactor = 1.0f;
  int _sortingOrder = 0;
};

}  // namespace engine
