#pragma once
// What the event system delivers pointer events to. The target of a press is the nearest
// active and enabled PointerHandler on the hit object or above it. Order for one press:
// enter, down, (exit/enter while the finger moves on and off), up, click, exit. Up always
// goes to the object that got the down; click only when the release is over that same object.
#include "engine/math/Vector.h"

namespace engine {

struct PointerEventData {
  Vector2 position;       //!< screen pixels
  Vector2 pressPosition;  //!< where the press began
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void HandlePointerEnter(const PointerEventData& data) { (void)data; }
  virtual void HandlePointerExit(const PointerEventData& data) { (void)data; }
  virtual void HandlePointerDown(const PointerEventData& data) { (void)data; }
  virtual void HandlePointerUp(const PointerEventData& data) { (void)data; }
  virtual void HandlePointerClick(const PointerEventData& data) { (void)data; }
};

}  // namespace engine
