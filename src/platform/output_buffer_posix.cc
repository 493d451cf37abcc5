#include <unistd.h>

#include <cerrno>

#include "platform/output_buffer.h"
#include "script/code_page.h"

namespace qlix {

void OutputBuffer::AppendCp437Text(std::string_view bytes) {
  uint8_t high_bits = 0;  // no early exit: the check then runs many bytes at a time
  for (char c : bytes) high_bits |= static_cast<uint8_t>(c);
  if (!(high_bits & 0x80)) {
    Append(bytes);
    return;
  }
  for (char c : bytes) {
    if (static_cast<uint8_t>(c) < 0x80) {
      Append(c);
    } else {
      Append(Cp437ToUtf8(static_cast<uint8_t>(c)));
    }
  }
}

long OutputBuffer::WriteSome(const char* bytes, std::size_t size) {
  ssize_t n = ::write(fd_, bytes, size);
  if (n < 0 && errno == EINTR) return 0;
  return n <= 0 ? -1 : static_cast<long>(n);
}

}  // namespace qlix
