/*
 * Cuts texts and reads integers from them without reporting errors: text with no digits gives 0.
 */
#include "script/text.h"

namespace qlix {

std::string_view LeftPart(std::string_view text, std::size_t n) { return text.substr(0, n); }

int32_t TextToInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint32_t base = 10;
  // The prefix is looked for before the sign, so "0x-1f" gives -31, while "-0x1f" stops at the x
  // and gives 0.
  if (i + 1 < text.size() && text[i] == '0' && text[i + 1] == 'x') {
    base = 16;
    i += 2;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;  // unsigned, so that overflow wraps instead of being undefined
  if (base == 10) {
    // A byte below '0' wraps to a huge unsigned value, so one comparison rejects both sides.
    for (uint32_t digit;
         i < text.size() && (digit = static_cast<uint8_t>(text[i]) - uint32_t{'0'}) <= 9; ++i)
      value = value * 10 + digit;
  } else {
    for (; i < text.size(); ++i) {
      char c = text[i];
      uint32_t digit;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        // Upper-case digits end the number: "0x1F" gives 1.
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else {
        break;
      }
      value = value * 16 + digit;
    }
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace qlix
