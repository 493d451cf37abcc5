// A script held in memory, for the tests and the fuzz targets.
#pragma once

#include <algorithm>
#include <cerrno>
#include <string>

#include "vocabulary/byte_source.h"

namespace qlix::testing {

// Serves bytes from memory, in chunks of `chunk` bytes, and fails with
// `error` once `fail_after` bytes have been served.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes, std::size_t chunk = 7)
      : bytes_(std::move(bytes)), chunk_(chunk) {}
  long Read(char* buffer, std::size_t size) override {
    if (position_ >= fail_after) return -error;
    std::size_t n = std::min({size, chunk_, bytes_.size() - position_, fail_after - position_});
    bytes_.copy(buffer, n, position_);
    position_ += n;
    return static_cast<long>(n);
  }
  int Close() override {
    ++closes;
    return close_error ? -close_error : 0;
  }

  std::size_t fail_after = static_cast<std::size_t>(-1);
  int error = EIO;
  int close_error = 0;
  int closes = 0;

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

}  // namespace qlix::testing
