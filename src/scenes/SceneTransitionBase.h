#pragma once
// Base of the one entry component each scene carries: the scene's flow starts in Initialize,
// called by the transition manager once the scene has loaded, never by itself.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "scenes/SceneArgumentBase.h"

class SceneTransitionBase : public engine::Component {
 public:
  virtual void Initialize(const std::shared_ptr<SceneArgumentBase>& argumentBase) = 0;

 protected:
  // The argument as a T, or nullptr (logged "{0} is different arg" with the expected type)
  // when it is missing or of another type.
  template <class T>
  static std::shared_ptr<T> ConvertArg(const std::shared_ptr<SceneArgumentBase>& argumentBase) {
    auto converted = std::dynamic_pointer_cast<T>(argumentBase);
    if (converted == nullptr) LogDifferentArg(typeid(T).name());
    return converted;
  }

 private:
  static void LogDifferentArg(const char* expectedTypeName);
};
