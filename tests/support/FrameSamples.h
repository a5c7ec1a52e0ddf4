#pragma once
// Frame timing for the frame benchmarks: each call times one frame (wall time and the heap
// allocations made during it) and keeps its time, up to the capacity reserved at the start, so
// that recording a sample never allocates inside the measurement.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/AllocationCounter.h"

namespace testing_support {

class FrameSamples {
 public:
  explicit FrameSamples(std::size_t capacity) { _seconds.reserve(capacity); }

  template <typename Frame>
  void Time(Frame&& frame) {
    const std::uint64_t before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    frame();
    const auto end = std::chrono::steady_clock::now();
    _allocations += AllocationCount() - before;
    if (_seconds.size() < _seconds.capacity()) {
      _seconds.push_back(std::chrono::duration<double>(end - start).count());
    }
    ++_frames;
  }

  // The q-quantile (0 to 1) of the kept frame times in seconds; 0 with no samples.
  double Quantile(double q) {
    if (_seconds.empty()) return 0.0;
    std::sort(_seconds.begin(), _seconds.end());
    return _seconds[static_cast<std::size_t>(q * static_cast<double>(_seconds.size() - 1))];
  }

  double AllocationsPerFrame() const {
    return _frames > 0 ? static_cast<double>(_allocations) / static_cast<double>(_frames) : 0.0;
  }
  std::int64_t Frames() const { return _frames; }

 private:
  std::vector<double> _seconds;
  std::uint64_t _allocations = 0;
  std::int64_t _frames = 0;
};

}  // namespace testing_support
