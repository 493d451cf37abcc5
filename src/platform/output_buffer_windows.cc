/*
 * Queues text bytes unconverted and writes them out with _write. The first failed write drops what
 * is left and keeps later flushes from writing anything.
 */
#include <io.h>

#include "platform/output_buffer.h"

namespace qlix {

void OutputBuffer::AppendCp437Text(std::string_view bytes) {
  pending_.append(bytes);
  LimitPending();
}

void OutputBuffer::Flush() {
  std::size_t done = 0;
  while (!failed_ && done < pending_.size()) {
    int n = _write(fd_, pending_.data() + done, static_cast<unsigned>(pending_.size() - done));
    if (n <= 0) {
      failed_ = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  written_ += done;
  pending_.clear();
}

}  // namespace qlix
