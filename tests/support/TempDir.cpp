/*
 * Makes a fresh, randomly numbered directory under the system's temporary path and removes it with
 * its contents on destruction.
 */
#include "support/TempDir.h"

#include <random>
#include <string>

namespace testing_support {

TempDir::TempDir() {
  std::random_device device;
  for (;;) {
    auto candidate = std::filesystem::temp_directory_path() / ("barrierduel-test-" + std::to_string(device()));
    // False means the directory already exists, perhaps from a parallel run, so another number is
    // drawn.
    if (std::filesystem::create_directory(candidate)) {
      _path = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  // Taking an error code keeps the destructor from throwing when something cannot be removed.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace testing_support
