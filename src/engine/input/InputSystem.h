#pragma once
// Per-engine input state behind the static Input API. Backends and tests feed raw pointer and
// key events at any time; they become visible at the next Input phase, in the order fed.
// Guarantees:
// - a down or up edge (touch Began/Ended, mouse or key down/up) is visible for exactly one
//   frame; a press and release fed between two frames show as two frames, nothing is lost
//   (a second edge for the same pointer or key waits for the next frame, and so does every
//   event fed after it);
// - the mouse button follows the primary pointer: the first one down while none was;
// - with multi-touch off, a pointer that goes down while another is down is ignored
//   everywhere (touch list, mouse, UI) until it is released;
// - while a capture is set (a full-screen overlay that owns the screen), pointer events go to
//   it as they are fed and the game sees none of them, nor key events; every pointer and key
//   held for the game when the capture begins is released at the next Input phase, so nothing
//   stays pressed behind the overlay.
#include <functional>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

class Engine;

class InputSystem {
 public:
  explicit InputSystem(Engine& engine);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The engine's InputSystem, or null when no engine is running.
  static InputSystem* Current();

  using PointerCapture = std::function<void(int pointerId, bool down, Vector2 screenPosition)>;

  void FeedPointer(int pointerId, bool down, Vector2 screenPosition);
  void FeedKey(KeyCode key, bool down);
  // nullptr ends the capture; the game sees the pointers fed after that.
  void SetPointerCapture(PointerCapture capture);
  bool IsCaptured() const { return static_cast<bool>(_capture); }
  // Applies the queued events; the engine calls this in its Input phase.
  void BeginFrame();

  int TouchCount() const { return static_cast<int>(_touches.size()); }
  Touch GetTouch(int index) const;
  bool GetMouseButton(int button) const { return button == 0 && _mouseHeld; }
  bool GetMouseButtonDown(int button) const { return button == 0 && _mouseDown; }
  bool GetMouseButtonUp(int button) const { return button == 0 && _mouseUp; }
  Vector2 MousePosition() const { return _mousePosition; }
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool MultiTouchEnabled() const { return _multiTouchEnabled; }
  void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

 private:
  struct Event {
    bool isKey;
    int id;  //!< pointer id, or the KeyCode as int
    bool down;
    Vector2 position;
  };

  // Applies one event; false when it must wait for the next frame.
  bool Apply(const Event& event);
  // Queues a release of every pointer and key that is, or will be once the queue is applied,
  // held down.
  void ReleaseEverything();
  Touch* FindTouch(int fingerId);
  static bool Has(const std::vector<int>& ids, int id);

  std::vector<Event> _pending;
  std::vector<Touch> _touches;  //!< in the order they began
  std::vector<int> _ignored;    //!< pointers refused while multi-touch is off
  std::vector<int> _keysHeld;
  std::vector<int> _keysDown;
  std::vector<int> _keysUp;
  std::vector<int> _edgedPointers;  //!< pointers that had their edge this frame
  std::vector<int> _edgedKeys;      //!< keys that had their edge this frame
  int _primaryId = -1;              //!< the pointer the mouse follows, -1 when none
  bool _mouseHeld = false;
  bool _mouseDown = false;
  bool _mouseUp = false;
  Vector2 _mousePosition;
  bool _multiTouchEnabled = true;
  PointerCapture _capture;
};

}  // namespace engine
