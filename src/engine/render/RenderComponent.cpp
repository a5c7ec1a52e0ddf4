// Registration with the Renderer; the Renderer clears the back-pointer if it dies first.
#include "engine/render/RenderComponent.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderComponent::RenderComponent() {
  if (Engine* engine = Engine::TryCurrent()) engine->Subsystem<Renderer>().Register(*this);
}

RenderComponent::~RenderComponent() {
  if (_renderer) _renderer->Unregister(*this);
}

}  // namespace engine
