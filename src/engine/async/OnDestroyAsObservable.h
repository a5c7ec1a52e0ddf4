#pragma once
// A stream that emits one Unit and ends when the component goes away (its destruction, its
// object's, a scene unload, engine teardown). Subscribing after the component is gone emits at
// once. Disposing a subscription before then removes its callback from the component.
#include "engine/async/Observable.h"
#include "engine/async/Unit.h"

namespace engine {

class Component;

Observable<Unit> OnDestroyAsObservable(Component& component);

}  // namespace engine
