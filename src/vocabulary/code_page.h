// Code page 437: the character set of the screen cells. Scripts may be
// written in UTF-8; terminals show Unicode glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qlix {

// The Unicode glyph of each code page 437 byte, control codes included
// (01h is the smiling face); 00h is shown as a blank.
extern const char16_t kCp437Glyph[256];

// Whether a code page 437 character shows as a blank: the blank itself, 00h
// and the no-break space FFh.
inline bool IsBlankGlyph(uint8_t character) {
  return character == ' ' || character == 0 || character == 0xFF;
}

// The nearest ASCII character of each code page 437 glyph (00h a blank).
extern const char kCp437Ascii[256];

// The code page 437 byte for a Unicode code point, or -1 when there is none.
// ASCII maps to itself.
int UnicodeToCp437(char32_t code_point);

// Writes the UTF-8 form of a code point into `out` (at least 4 bytes); returns its length.
std::size_t EncodeUtf8(char32_t code_point, char* out);

// The UTF-8 form of the glyph of a code page 437 byte, for output devices.
std::string_view Cp437ToUtf8(uint8_t byte);

// A text for the screen: in code page 437 when it is UTF-8 with characters
// beyond ASCII ('?' for one the code page lacks), else as it is.
std::string Utf8ToCp437(std::string_view text);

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

}  // namespace qlix
