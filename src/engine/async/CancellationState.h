#pragma once
// Shared state behind a CancellationTokenSource and its tokens (internal to engine/async).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::detail {

struct CancellationState {
  bool cancelled = false;
  std::uint64_t nextId = 1;
  //!< pending callbacks in registration order; removed as they run or are disposed
  std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};

}  // namespace engine::detail
