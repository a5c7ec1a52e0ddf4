// Queued events are applied in order at the start of the Input phase until one would give a
// pointer or key a second edge in the same frame; that one and everything after it wait.
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) {
  engine.AddFrameStep(FramePhase::Input, [this] { BeginFrame(); });
}

InputSystem* InputSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine == nullptr ? nullptr : &engine->Subsystem<InputSystem>();
}

void InputSystem::FeedPointer(int pointerId, bool down, Vector2 screenPosition) {
  if (_capture) {
    _capture(pointerId, down, screenPosition);
    return;
  }
  _pending.push_back(Event{false, pointerId, down, screenPosition});
}

void InputSystem::FeedKey(KeyCode key, bool down) {
  if (_capture) return;
  _pending.push_back(Event{true, static_cast<int>(key), down, {}});
}

void InputSystem::SetPointerCapture(PointerCapture capture) {
  if (capture && !_capture) ReleaseEverything();
  _capture = std::move(capture);
}

void InputSystem::ReleaseEverything() {
  // What is held once the queue has been applied: the held state, then the queue in order.
  std::vector<Event> held;
  auto track = [&held](const Event& event) {
    std::erase_if(held, [&event](const Event& h) { return h.isKey == event.isKey && h.id == event.id; });
    if (event.down) held.push_back(event);
  };
  for (const Touch& touch : _touches) {
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
      track(Event{false, touch.fingerId, true, touch.position});
    }
  }
  for (int id : _ignored) track(Event{false, id, true, _mousePosition});
  for (int key : _keysHeld) track(Event{true, key, true, {}});
  for (const Event& event : _pending) track(event);
  for (Event& event : held) {
    event.down = false;
    _pending.push_back(event);
  }
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) return Touch{};
  return _touches[static_cast<std::size_t>(index)];
}

bool InputSystem::GetKey(KeyCode key) const { return Has(_keysHeld, static_cast<int>(key)); }
bool InputSystem::GetKeyDown(KeyCode key) const { return Has(_keysDown, static_cast<int>(key)); }
bool InputSystem::GetKeyUp(KeyCode key) const { return Has(_keysUp, static_cast<int>(key)); }

void InputSystem::BeginFrame() {
  // Last frame's edges expire: ended touches leave the list, the others hold still until an
  // event moves them.
  std::erase_if(_touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& touch : _touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::Zero();
  }
  if (_primaryId >= 0 && FindTouch(_primaryId) == nullptr) _primaryId = -1;
  _mouseDown = false;
  _mouseUp = false;
  _keysDown.clear();
  _keysUp.clear();
  _edgedPointers.clear();
  _edgedKeys.clear();

  std::size_t applied = 0;
  while (applied < _pending.size() && Apply(_pending[applied])) ++applied;
  _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool InputSystem::Apply(const Event& event) {
  if (event.isKey) {
    const bool held = Has(_keysHeld, event.id);
    if (held == event.down) return true;  // repeat of the current state
    if (Has(_edgedKeys, event.id)) return false;
    _edgedKeys.push_back(event.id);
    if (event.down) {
      _keysHeld.push_back(event.id);
      _keysDown.push_back(event.id);
    } else {
      std::erase(_keysHeld, event.id);
      _keysUp.push_back(event.id);
    }
    return true;
  }

  if (Has(_ignored, event.id)) {
    if (!event.down) std::erase(_ignored, event.id);
    return true;
  }

  Touch* touch = FindTouch(event.id);
  const bool active = touch != nullptr && touch->phase != TouchPhase::Ended;
  if (event.down && active) {
    touch->deltaPosition += event.position - touch->position;
    if (touch->phase != TouchPhase::Began && !(event.position == touch->position)) touch->phase = TouchPhase::Moved;
    touch->position = event.position;
    if (event.id == _primaryId) _mousePosition = event.position;
    return true;
  }
  if (!event.down && !active) {
    // A pointer moving without a press: only a hovering mouse, which moves the cursor while
    // no finger holds it.
    if (touch == nullptr && _primaryId < 0) _mousePosition = event.position;
    return true;
  }
  if (Has(_edgedPointers, event.id)) return false;

  if (event.down) {
    const bool anyDown =
        std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) { return t.phase != TouchPhase::Ended; });
    if (anyDown && !_multiTouchEnabled) {
      _ignored.push_back(event.id);
      return true;
    }
    if (touch != nullptr) return false;  // same finger ended this frame; begin it next frame
    const bool becomesPrimary = _primaryId < 0 || !_mouseHeld;
    if (becomesPrimary && _mouseUp) return false;  // the mouse already released this frame
    _edgedPointers.push_back(event.id);
    _touches.push_back(Touch{event.id, event.position, Vector2::Zero(), TouchPhase::Began});
    if (becomesPrimary) {
      _primaryId = event.id;
      _mouseHeld = true;
      _mouseDown = true;
      _mousePosition = event.position;
    }
    return true;
  }

  _edgedPointers.push_back(event.id);
  touch->deltaPosition += event.position - touch->position;
  touch->position = event.position;
  touch->phase = TouchPhase::Ended;
  if (event.id == _primaryId) {
    _mouseHeld = false;
    _mouseUp = true;
    _mousePosition = event.position;
  }
  return true;
}

Touch* InputSystem::FindTouch(int fingerId) {
  for (Touch& touch : _touches) {
    if (touch.fingerId == fingerId) return &touch;
  }
  return nullptr;
}

bool InputSystem::Has(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace engine
