/*
 * Fills the fixed buffer and empties it through WriteSome, which may take fewer bytes than
 * offered.
 */
#include "platform/system/output_buffer.h"

namespace qlix {

void OutputBuffer::AppendInPieces(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t n = bytes.size() < kCapacity - used_ ? bytes.size() : kCapacity - used_;
    std::memcpy(buffer_ + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
    // Flush resets used_ even after a write error, so each pass has room and the loop ends.
    if (used_ == kCapacity) Flush();
  }
}

void OutputBuffer::Flush() {
  std::size_t done = 0;
  while (!failed_ && done < used_) {
    long n = WriteSome(buffer_ + done, used_ - done);
    if (n < 0) {
      failed_ = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
}

}  // namespace qlix
