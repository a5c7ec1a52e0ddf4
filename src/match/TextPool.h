#pragma once
// The pool of the stage's floating score popups. Each new text is a copy of the template text
// (its look and its world placement), built under the given parent.
#include "common/TemplatePool.h"
#include "engine/core/Prefab.h"
#include "engine/core/WeakRef.h"
#include "engine/render/TextMesh.h"

class TextPool : public TemplatePool<engine::TextMesh> {
 public:
  TextPool(engine::TextMesh* text, engine::Transform* parentTransform);

 private:
  // A factory that rebuilds the template text as it is when called; a template that has been
  // destroyed since yields nothing (logged).
  static engine::Prefab CopyOf(engine::WeakRef<engine::TextMesh> text);

  const engine::WeakRef<engine::TextMesh> _text;
};
