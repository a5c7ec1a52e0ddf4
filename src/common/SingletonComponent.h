#pragma once
// Base of every scene component that has one global instance (InGameManager, DataHolder,
// AudioManager, ...): class InGameManager : public SingletonComponent<InGameManager>.
//  - Instance(): the cached instance of T while it lives; otherwise the first active component
//    of type T in the loaded scenes, which is cached. None found: logs "Type : <T's name>" at
//    error level and returns nullptr (the next call searches, and logs, again).
//  - Awake: when Instance() is not this component, this component (not its object) is
//    destroyed, so the first instance found wins. A subclass that overrides Awake calls
//    SingletonComponent<T>::Awake() first.
// The name is TypeName<T>(): the class's name, or its kTypeName. The cache is a weak handle,
// so it never points at a destroyed component. It does not keep its object across scene loads;
// the scenes' long-lived roots do that.
#include <string>

#include "common/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"

template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    if (T* cached = _instance.Get()) return cached;
    T* found = engine::FindFirstObjectOfType<T>();
    _instance = engine::WeakRef<T>(found);
    if (found == nullptr) engine::Log::Error("Type : " + TypeName<T>());
    return found;
  }

 protected:
  void Awake() override {
    if (Instance() != static_cast<T*>(this)) engine::Destroy(this);
  }

 private:
  static inline engine::WeakRef<T> _instance;
};
