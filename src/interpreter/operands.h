// The operands of a statement, taken straight out of the normalised line by
// a few fixed rules, with where in the line each was read.
#pragma once

#include <cstdint>
#include <string_view>

#include "vocabulary/text.h"

namespace qlix {

struct CoordinatePair {
  int16_t row = 0;
  int16_t column = 0;
};

// Offsets are 0-based in the normalised line; kNoOffset marks one that the
// line does not have.
inline constexpr uint16_t kNoOffset = 0xFFFF;

// Where a number was read: the reading starts at `start` (blanks first, then
// an optional 0x and sign, then digits) and stops at `end`.
struct NumberExtent {
  uint16_t start = 0;
  uint16_t end = 0;
};

// Where a coordinate pair was read; `comma` is the comma that the column is
// read after, or kNoOffset when there is none and the column is read from
// where the row is.
struct PairExtent {
  NumberExtent row;
  uint16_t comma = kNoOffset;
  NumberExtent column;
};

// Where a delimited text was read: the delimiter is the line's last
// character and first occurs at `delimiter`; the text is [start, end), at
// most 80 characters of it kept (`cut` when more stood there).
struct TextExtent {
  uint16_t delimiter = 0;
  uint16_t start = 0;
  uint16_t end = 0;
  bool cut = false;
};

// The delimiter is the line's last character; the text is everything between
// its first occurrence and the end of the line.
void ReadDelimitedText(std::string_view line, DelimitedText& out, TextExtent* extent = nullptr);
// Row from the character after the "@", column from after the first comma.
CoordinatePair FirstCoordinatePair(std::string_view line, PairExtent* extent = nullptr);
// Row from after the first `word` ("TO", or "LIST" for a list), column from
// after the next comma (or the row again).
CoordinatePair SecondCoordinatePair(std::string_view upper_line, PairExtent* extent = nullptr,
                                    std::string_view word = "TO");
// The number after the first "TO".
int32_t SettingOperand(std::string_view upper_line, NumberExtent* extent = nullptr);

}  // namespace qlix
