#pragma once
// An SQLite VFS that forwards to the platform's own and fails on request, the way SQLite's
// own tests inject disk faults: writes past a byte budget fail as a full disk, and reads or
// writes can be made to fail with an I/O error. While alive it is the default VFS, so every
// connection opened in the meantime goes through it. Main thread only; one at a time.
#include <cstdint>
#include <optional>

namespace testing_support {

class FaultyVfs {
 public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // Writes fail with SQLITE_FULL once this many more bytes have been written; nullopt lifts it.
  void FailWritesAfter(std::optional<std::int64_t> bytes);
  // Every write (and sync) fails with an I/O error while set.
  void FailWrites(bool fail);
  // Every read fails with an I/O error while set.
  void FailReads(bool fail);

  int FailedWrites() const;  //!< writes refused so far
};

}  // namespace testing_support
