// Code pages: 437's glyphs (its control-code glyphs shown in every code
// page), the pages a byte script may be read in, and UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qlix {

// The Unicode glyph of each code page 437 byte, control codes included
// (01h is the smiling face); 00h is shown as a blank.
extern const char16_t kCp437Glyph[256];

// Whether a cell's character shows as a blank: the blank itself, NUL and
// the no-break space.
inline bool IsBlankGlyph(char32_t character) {
  return character == ' ' || character == 0 || character == 0xA0;
}

// The character a cell shows for a control byte (below 20h, and 7Fh): the
// PC's glyph for it, the same in every code page.
inline char32_t ControlGlyph(uint8_t byte) { return kCp437Glyph[byte]; }

// The nearest ASCII character of each code page 437 glyph (00h a blank).
extern const char kCp437Ascii[256];

// The code page 437 byte for a Unicode code point, or -1 when there is none.
// ASCII maps to itself.
int UnicodeToCp437(char32_t code_point);

// Whether a character is the glyph of a control byte (below 20h, or 7Fh),
// one short UTF-8 piece that stands in for a one-byte cell.
inline bool IsControlGlyph(char32_t character) {
  int byte = UnicodeToCp437(character);
  return character >= 0x80 && byte >= 0 && (byte < 0x20 || byte == 0x7F);
}

// The nearest ASCII character of a character, for a terminal whose charset
// has nothing beyond ASCII ('?' where nothing comes near).
char AsciiOf(char32_t character);

struct CodePageTable;
// UTF-8 named as a code page (chcp 65001): every line is read as UTF-8.
inline constexpr int kUtf8CodePage = 65001;
// The code page of that number among those a byte script may be read in
// (65001 among them), or null.
const CodePageTable* FindCodePage(int number);
const CodePageTable& Cp437Page();
// The character of a byte in a code page: ASCII and the control bytes as
// they are, the rest from the page's table.
char32_t CharacterOfByte(const CodePageTable& page, uint8_t byte);
// The character that the bytes at the start of `bytes` (not empty) make in
// a code page, and in `length` how many they take: two for a lead byte and
// a trail byte that make a character of a double-byte page, else one (a lead
// byte whose trail makes none is '?', and the trail is read on its own).
char32_t CharacterInPage(const CodePageTable& page, std::string_view bytes, int& length);
// The text in a code page's bytes, a character the page lacks as '?'; text
// as it is for UTF-8 (65001).
std::string TextInPage(std::string_view text, const CodePageTable& page);

// Writes the UTF-8 form of a code point into `out` (at least 4 bytes); returns its length.
std::size_t EncodeUtf8(char32_t code_point, char* out);

// The UTF-8 form of the glyph of a code page 437 byte, for output devices.
std::string_view Cp437ToUtf8(uint8_t byte);

// Incremental UTF-8 validation over a stream of bytes.
class Utf8Validator {
 public:
  void Feed(uint8_t byte);
  // True while every byte fed so far belongs to well-formed UTF-8 and no
  // sequence is left open.
  bool Valid() const { return !broken_ && pending_ == 0; }
  bool SawNonAscii() const { return non_ascii_; }
  bool Pending() const { return pending_ != 0; }
  void Reset() { *this = Utf8Validator(); }

 private:
  bool broken_ = false;
  bool non_ascii_ = false;
  int pending_ = 0;  // continuation bytes still expected
  char32_t code_point_ = 0;
  char32_t minimum_ = 0;  // smallest code point of this length, to reject overlong forms
};

// Decodes one UTF-8 character at the start of `bytes`. Returns the number of
// bytes it takes, 0 when more bytes are needed, or -1 when the bytes are not UTF-8.
int DecodeUtf8(std::string_view bytes, char32_t& code_point);

// The character at `offset` of a text of the program (UTF-8), moving
// `offset` past it; a byte that starts no character is one '?'.
inline char32_t NextCharacter(std::string_view text, std::size_t& offset) {
  char32_t c = static_cast<uint8_t>(text[offset]);
  if (c < 0x80) {
    ++offset;
    return c;
  }
  int n = DecodeUtf8(text.substr(offset), c);
  offset += n > 0 ? static_cast<std::size_t>(n) : 1;
  return n > 0 ? c : U'?';
}
// The character a cell shows for a character of a text: a control byte's
// glyph, else the character itself.
inline char32_t ShownCharacter(char32_t c) {
  return c < 0x20 || c == 0x7F ? ControlGlyph(static_cast<uint8_t>(c)) : c;
}

}  // namespace qlix
