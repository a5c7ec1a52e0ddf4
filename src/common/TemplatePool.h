#pragma once
// The pool shape the game's pools share (balls, items, popup texts): each new instance is a
// copy of a template prefab, built under a parent transform while keeping the template's own
// world placement. Subclass it for one component type: class BallPool : public TemplatePool<Ball>.
// A template whose root lacks a T is an authoring fault: logged, the copy is destroyed and
// the pool gets nothing.
#include <string>
#include <utility>

#include "common/TypeName.h"
#include "engine/async/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

template <class T>
class TemplatePool : public engine::ObjectPool<T> {
 public:
  TemplatePool(engine::Prefab templatePrefab, engine::Transform* parentTransform)
      : _template(std::move(templatePrefab)), _parentTransform(parentTransform) {}

 protected:
  T* CreateInstance() override {
    engine::GameObject* root = engine::Instantiate(_template, _parentTransform, true);
    if (root == nullptr) return nullptr;
    if (T* instance = root->GetComponent<T>()) return instance;
    engine::Log::Error("TemplatePool: the template '" + root->Name() + "' has no " + TypeName<T>());
    engine::Destroy(root);
    return nullptr;
  }

  const engine::Prefab _template;
  engine::Transform* const _parentTransform;
};
