/*
 * Converts screen text to a code page before buffering it, and supplies the buffer's write call.
 */
#include <io.h>

#include "platform/system/output_buffer.h"
#include "vocabulary/code_page.h"
#include "vocabulary/code_page_tables.h"

namespace qlix {

void OutputBuffer::AppendScreenText(std::string_view text) {
  Append(TextInPage(text, code_page ? *code_page : Cp437Page()));
}

long OutputBuffer::WriteSome(const char* bytes, std::size_t size) {
  int n = _write(fd_, bytes, static_cast<unsigned>(size));
  // Zero bytes written also counts as an error.
  return n <= 0 ? -1 : n;
}

}  // namespace qlix
