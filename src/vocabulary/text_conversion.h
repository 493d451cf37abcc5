// How bytes (a script's line, a typed line, a name) become the program's
// text: UTF-8 in which every character is one a cell can show. Valid UTF-8
// is taken as it is; other bytes are read in a code page. Either way the
// characters are composed (NFC), variation selectors dropped, and format,
// separator and combining characters that stay apart shown as '?'. Bytes
// below 20h and 7Fh stay as they are: the screen gives them their glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/code_page.h"
#include "vocabulary/unicode.h"

namespace qlix {

class TextConverter {
 public:
  TextConverter() : page_(&Cp437Page()) {}
  explicit TextConverter(const CodePageTable& page) : page_(&page) {}
  const CodePageTable& page() const { return *page_; }

  // Converts `bytes`, taken as UTF-8 when `utf8` (the caller validated them)
  // and else in the code page, keeping at most `most` characters in `out`.
  // Returns false when characters were left out.
  bool Convert(std::string_view bytes, bool utf8, std::size_t most, std::string& out);
  // The offset in the bytes last converted of the character that starts at
  // byte `offset` of the text made (the end for an offset past it).
  std::size_t SourceOffset(std::size_t offset) const;

 private:
  const CodePageTable* page_;
  std::vector<PlacedCharacter> characters_, scratch_;
  struct Place {
    uint16_t text, source;
  };
  std::vector<Place> places_;   // where each character of the text made starts
  std::size_t end_source_ = 0;  // where the first character left out, or the end, stands
  std::size_t text_size_ = 0;
};

// Whether a line's bytes that are not all ASCII are read as UTF-8. Where no
// code page was named (437) a valid UTF-8 line is UTF-8 and any other is in
// 437; where one was, its page wins over the guess, except in a file that
// starts with a UTF-8 byte-order mark; with UTF-8 named (65001) every line
// is UTF-8, a byte that is none showing '?'.
bool ReadsAsUtf8(bool valid_utf8, const CodePageTable& page, bool file_is_utf8);

// Bytes as the program's text, whole, by the rule of ReadsAsUtf8 (code page
// 437 unless said).
std::string TextOfBytes(std::string_view bytes, const CodePageTable& page = Cp437Page(),
                        bool file_is_utf8 = false);

// Characters in a text of the program (UTF-8): the bytes that start one.
inline std::size_t CharacterCount(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return n;
}
// The first `count` characters of a text.
inline std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (; i < text.size(); ++i)
    if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80 && count-- == 0) break;
  return text.substr(0, i);
}
// The bytes of the character that starts at `offset` (empty past the end).
inline std::string_view CharacterAt(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return {};
  std::size_t end = offset + 1;
  while (end < text.size() && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(offset, end - offset);
}
// The byte offset of the last character of a non-empty text.
inline std::size_t LastCharacterOffset(std::string_view text) {
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80) --i;
  return i;
}
// The cells a text takes on the screen (a wide character two).
std::size_t CellCount(std::string_view text);
// The byte offset of the first character that starts `cells` cells or more
// into the text (its size when the text is shorter).
std::size_t OffsetAtCell(std::string_view text, std::size_t cells);
// The characters of a text with case left out, so that two texts compare
// equal when they differ only in case: a to z as A to Z, every other
// character by simple case folding.
std::u32string CaseFolded(std::string_view text);

}  // namespace qlix
