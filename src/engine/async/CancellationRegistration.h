#pragma once
// A callback registered on a cancellation token. A plain copyable value: dropping it keeps the
// callback registered; Dispose() removes it (a no-op once the callback has run, after the token
// is gone, or for a registration on the empty token). Main thread only.
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct CancellationState;
}

class CancellationRegistration {
 public:
  CancellationRegistration() = default;

  void Dispose();

 private:
  friend class CancellationToken;
  CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
      : _state(std::move(state)), _id(id) {}

  std::weak_ptr<detail::CancellationState> _state;
  std::uint64_t _id = 0;
};

}  // namespace engine
