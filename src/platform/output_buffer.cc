/*
 * Writes the pending bytes piece by piece; after an error the rest is dropped, and written_ counts
 * only accepted bytes.
 */
#include "platform/output_buffer.h"

namespace qlix {

void OutputBuffer::Flush() {
  std::size_t done = 0;
  while (!failed_ && done < pending_.size()) {
    long n = WriteSome(pending_.data() + done, pending_.size() - done);
    if (n < 0) {
      failed_ = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  written_ += done;
  pending_.clear();
}

}  // namespace qlix
