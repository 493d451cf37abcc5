#include <io.h>

#include "platform/system/output_buffer.h"

namespace qlix {

void OutputBuffer::AppendCp437Text(std::string_view bytes) { Append(bytes); }

long OutputBuffer::WriteSome(const char* bytes, std::size_t size) {
  int n = _write(fd_, bytes, static_cast<unsigned>(size));
  return n <= 0 ? -1 : n;
}

}  // namespace qlix
