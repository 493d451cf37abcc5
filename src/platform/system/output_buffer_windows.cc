#include <io.h>

#include "platform/system/output_buffer.h"
#include "vocabulary/code_page.h"
#include "vocabulary/code_page_tables.h"

namespace qlix {

void OutputBuffer::AppendScreenText(std::string_view text) {
  const CodePageTable& page = code_page ? *code_page : Cp437Page();
  if (page.number == kUtf8CodePage) {  // chcp 65001: the text as it is
    Append(text);
    return;
  }
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<uint8_t>(text[i]);
    if (byte < 0x80) {
      Append(text[i++]);
      continue;
    }
    char32_t character = NextCharacter(text, i);
    char out = '?';
    for (int b = 0x80; b < 0x100; ++b)
      if (CharacterOfByte(page, static_cast<uint8_t>(b)) == character) {
        out = static_cast<char>(b);
        break;
      }
    Append(out);
  }
}

long OutputBuffer::WriteSome(const char* bytes, std::size_t size) {
  int n = _write(fd_, bytes, static_cast<unsigned>(size));
  return n <= 0 ? -1 : n;
}

}  // namespace qlix
