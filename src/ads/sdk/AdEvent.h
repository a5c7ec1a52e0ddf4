#pragma once
// One event of the ad mediation SDK: a list of handlers, each added under its owner. Adding
// for an owner that already has a handler keeps the first one, so a controller that registers
// again (the manager is enabled again, say) still gets each event once. Invoke walks a copy of
// the list, so a handler may add or remove handlers while it runs. Main thread only.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(const void* owner, Handler handler) {
    if (!Has(owner)) _handlers.push_back({owner, std::move(handler)});
  }
  void Remove(const void* owner) {
    std::erase_if(_handlers, [owner](const Entry& entry) { return entry.owner == owner; });
  }
  bool Has(const void* owner) const {
    return std::any_of(_handlers.begin(), _handlers.end(),
                       [owner](const Entry& entry) { return entry.owner == owner; });
  }
  std::size_t HandlerCount() const { return _handlers.size(); }

  void Invoke(const Args&... args) const {
    const std::vector<Entry> handlers = _handlers;
    for (const Entry& entry : handlers) entry.handler(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
  };
  std::vector<Entry> _handlers;
};
