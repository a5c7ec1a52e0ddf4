/*
 * Turns a component's destroy callback into a one-shot stream, holding the component only weakly
 * so that late subscribing or disposing never touches a dead one.
 */
#include "engine/async/OnDestroyAsObservable.h"

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {

Observable<Unit> OnDestroyAsObservable(Component& component) {
  WeakRef<Component> target(&component);
  return Observable<Unit>([target](const Observable<Unit>::ObserverPtr& observer) {
    Component* alive = target.Get();
    if (alive == nullptr) {
      observer->OnNext(Unit{});
      observer->OnCompleted();
      return Disposable::Empty();
    }
    const auto id = alive->AddDestroyCallback([observer] {
      observer->OnNext(Unit{});
      observer->OnCompleted();
    });
    // The id lets Dispose remove just this subscription's callback from the component.
    return Disposable::Create([target, id] {
      if (Component* stillAlive = target.Get()) stillAlive->RemoveDestroyCallback(id);
    });
  });
}

}  // namespace engine
