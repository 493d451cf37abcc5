#include <unistd.h>

#include <cerrno>

#include "platform/system/output_buffer.h"
#include "vocabulary/code_page.h"

namespace qlix {

namespace {

// The bytes that keep their meaning on a terminal: CR, LF, BEL and TAB.
bool IsKeptControl(uint8_t c) { return c == '\r' || c == '\n' || c == 0x07 || c == '\t'; }

}  // namespace

void OutputBuffer::AppendCp437Text(std::string_view bytes) {
  uint8_t high_bits = 0;  // no early exit: the check then runs many bytes at a time
  for (char c : bytes) high_bits |= static_cast<uint8_t>(c);
  if (!(high_bits & 0x80) && !controls_as_glyphs) {
    Append(bytes);
    return;
  }
  for (char c : bytes) {
    uint8_t byte = static_cast<uint8_t>(c);
    bool as_glyph = byte >= 0x80 ||
                    (controls_as_glyphs && (byte == 0x7F || (byte < 0x20 && !IsKeptControl(byte))));
    if (as_glyph && seven_bit) {
      Append(kCp437Ascii[byte]);
    } else if (as_glyph) {
      Append(Cp437ToUtf8(byte));
    } else {
      Append(c);
    }
  }
}

long OutputBuffer::WriteSome(const char* bytes, std::size_t size) {
  ssize_t n = ::write(fd_, bytes, size);
  if (n < 0 && errno == EINTR) return 0;
  return n <= 0 ? -1 : static_cast<long>(n);
}

}  // namespace qlix
