#pragma once
// A copyable, non-owning handle (slot index + generation) to a GameObject or Component.
// Get() is nullptr once the target has actually been destroyed (end of the frame of its
// Destroy call, or a scene unload), even when its slot has since been reused.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target != nullptr) {
      const Object* base = target;
      _index = base->SlotIndex();
      _generation = base->Generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const {
    if (_generation == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(_index, _generation));
  }
  bool IsAlive() const { return Get() != nullptr; }
  // Given a target at some point, alive or not: tells "never linked" from "link broken".
  bool IsSet() const { return _generation != 0; }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  void Reset() {
    _index = 0;
    _generation = 0;
  }

  bool operator==(const WeakRef&) const = default;

 private:
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;  //!< 0 never matches a live slot
};

}  // namespace engine
