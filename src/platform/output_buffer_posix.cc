#include <unistd.h>

#include <cerrno>

#include "platform/output_buffer.h"
#include "script/code_page.h"

namespace qlix {

void OutputBuffer::AppendCp437Text(std::string_view bytes) {
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<uint8_t>(c) < 0x80;
  if (ascii) {
    Append(bytes);
    return;
  }
  for (char c : bytes) {
    if (static_cast<uint8_t>(c) < 0x80) {
      pending_.push_back(c);
    } else {
      pending_.append(Cp437ToUtf8(static_cast<uint8_t>(c)));
    }
  }
  LimitPending();
}

void OutputBuffer::Flush() {
  std::size_t done = 0;
  while (!failed_ && done < pending_.size()) {
    ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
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
