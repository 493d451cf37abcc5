#include <unistd.h>

#include <cerrno>

#include "platform/system/output_buffer.h"
#include "vocabulary/code_page.h"
#include "vocabulary/unicode.h"

namespace qlix {

namespace {

// The bytes that keep their meaning on a terminal: CR, LF, BEL and TAB.
bool IsKeptControl(uint8_t c) { return c == '\r' || c == '\n' || c == 0x07 || c == '\t'; }

}  // namespace

void OutputBuffer::AppendScreenText(std::string_view text) {
  uint8_t high_bits = 0;  // no early exit: the check then runs many bytes at a time
  for (char c : text) high_bits |= static_cast<uint8_t>(c);
  if (!(high_bits & 0x80) && !controls_as_glyphs) {
    Append(text);
    return;
  }
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<uint8_t>(text[i]);
    if (byte >= 0x80) {
      std::size_t start = i;
      char32_t character = NextCharacter(text, i);
      if (!seven_bit) {
        Append(text.substr(start, i - start));
      } else {
        Append(AsciiOf(character));
        if (CellWidth(character) == 2) Append('?');
      }
      continue;
    }
    bool as_glyph = controls_as_glyphs && (byte == 0x7F || (byte < 0x20 && !IsKeptControl(byte)));
    if (as_glyph && seven_bit) {
      Append(kCp437Ascii[byte]);
    } else if (as_glyph) {
      Append(Cp437ToUtf8(byte));
    } else {
      Append(text[i]);
    }
    ++i;
  }
}

long OutputBuffer::WriteSome(const char* bytes, std::size_t size) {
  ssize_t n = ::write(fd_, bytes, size);
  if (n < 0 && errno == EINTR) return 0;
  return n <= 0 ? -1 : static_cast<long>(n);
}

}  // namespace qlix
