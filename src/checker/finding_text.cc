/*
 * Turns script bytes into message text: a printable ASCII byte is copied, and a byte outside that
 * range becomes its code page 437 glyph in UTF-8.
 */
#include "checker/finding_text.h"

#include <cstdint>

#include "vocabulary/code_page.h"

namespace qlix {

std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(c);
    } else {
      out.append(Cp437ToUtf8(byte));
    }
  }
  return out + "'";
}

std::string CharacterName(char c) { return c == '\t' ? "a tab" : Quoted(std::string_view(&c, 1)); }

}  // namespace qlix
