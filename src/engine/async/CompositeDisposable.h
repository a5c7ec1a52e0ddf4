#pragma once
// A bag of disposables disposed together. Once disposed, anything added is disposed at once.
// Safe to add to or dispose from inside one of its own disposal actions.
#include <cstddef>
#include <vector>

#include "engine/async/Disposable.h"

namespace engine {

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() = default;  //!< does not dispose; call Dispose (or tie it with AddTo)

  void Add(Disposable disposable);
  // Disposes everything held and every later Add.
  void Dispose();
  // Disposes everything held but keeps accepting new disposables.
  void Clear();
  bool IsDisposed() const { return _disposed; }
  std::size_t Count() const { return _items.size(); }

 private:
  std::vector<Disposable> _items;
  bool _disposed = false;
};

}  // namespace engine
