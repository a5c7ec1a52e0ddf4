#include "engine/async/CompositeDisposable.h"

#include <utility>

namespace engine {

void CompositeDisposable::Add(Disposable disposable) {
  if (_disposed) {
    disposable.Dispose();
    return;
  }
  _items.push_back(std::move(disposable));
}

void CompositeDisposable::Dispose() {
  _disposed = true;
  Clear();
}

void CompositeDisposable::Clear() {
  // Take the list first: a disposal action may add to this bag again.
  std::vector<Disposable> items = std::move(_items);
  _items.clear();
  for (const Disposable& item : items) item.Dispose();
}

}  // namespace engine
