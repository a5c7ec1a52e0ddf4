/*
 * Forwards each call to the InputSystem looked up at that moment, keeping no state of its own, so
 * a change of running engine takes effect at once. Reads show what the last Input phase applied,
 * not what has been fed since.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

int Input::TouchCount() {
  const InputSystem* input = InputSystem::Current();
  return input == nullptr ? 0 : input->TouchCount();
}

Touch Input::GetTouch(int index) {
  const InputSystem* input = InputSystem::Current();
  // The fallback Touch has phase Began and finger 0, as does the answer for an index out of range,
  // so check TouchCount() first.
  return input == nullptr ? Touch{} : input->GetTouch(index);
}

bool Input::GetMouseButton(int button) {
  const InputSystem* input = InputSystem::Current();
  // Only button 0 can be held; any other number answers false.
  return input != nullptr && input->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetMouseButtonUp(button);
}

Vector2 Input::MousePosition() {
  const InputSystem* input = InputSystem::Current();
  return input == nullptr ? Vector2::Zero() : input->MousePosition();
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetKeyUp(key);
}

bool Input::MultiTouchEnabled() {
  const InputSystem* input = InputSystem::Current();
  // True without an engine, matching the value a new InputSystem starts with.
  return input == nullptr || input->MultiTouchEnabled();
}

void Input::SetMultiTouchEnabled(bool enabled) {
  // Checked only when a press is applied: fingers already down stay, and an ignored one stays
  // ignored until released.
  if (InputSystem* input = InputSystem::Current()) input->SetMultiTouchEnabled(enabled);
}

void Input::FeedPointer(int pointerId, bool down, Vector2 screenPosition) {
  // Normally queued until the next Input phase, but handed over immediately while a capture is
  // set.
  if (InputSystem* input = InputSystem::Current()) input->FeedPointer(pointerId, down, screenPosition);
}

void Input::FeedKey(KeyCode key, bool down) {
  if (InputSystem* input = InputSystem::Current()) input->FeedKey(key, down);
}

}  // namespace engine
