// The operands of a statement, taken straight out of the normalised line by
// a few fixed rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "vocabulary/text.h"

namespace qlix {

using DelimitedText = FixedText<kDelimitedTextCapacity>;

struct CoordinatePair {
  int16_t row = 0;
  int16_t column = 0;
};

// The delimiter is the line's last character; the text is everything between
// its first occurrence and the end of the line.
void ReadDelimitedText(std::string_view line, DelimitedText& out);
// Row from the character after the "@", column from after the first comma.
CoordinatePair FirstCoordinatePair(std::string_view line);
// Row from after the first "TO", column from after the next comma (or the row again).
CoordinatePair SecondCoordinatePair(std::string_view upper_line);
// The number after the first "TO".
int32_t SettingOperand(std::string_view upper_line);

}  // namespace qlix
