// A script served from the fuzzer's input bytes.
#pragma once

#include <algorithm>
#include <string_view>

#include "vocabulary/byte_source.h"

namespace qlix::fuzz {

// Holds only a view, so the bytes must outlive the source.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  // Five bytes read with size 3 come as 3, then 2, then 0.
  long Read(char* buffer, std::size_t size) override {
    std::size_t n = std::min(size, bytes_.size());
    bytes_.copy(buffer, n);
    bytes_.remove_prefix(n);
    return static_cast<long>(n);
  }
  int Close() override { return 0; }

 private:
  std::string_view bytes_;
};

}  // namespace qlix::fuzz
