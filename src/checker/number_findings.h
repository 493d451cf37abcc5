// Findings about the numbers that a run reads out of a line: where a number
// belongs but reads as something else than what stands there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checker/line_scan.h"
#include "interpreter/operands.h"
#include "vocabulary/text.h"

namespace qlix {

// A finding's place (an offset in the normalised line, or kNoOffset) and text.
struct LineFinding {
  uint16_t offset = kNoOffset;
  std::string text;
};

// How the line that a number stands in is read.
struct NumberReading {
  std::string_view line;     // the normalised line as written
  bool upper_cased = false;  // the run reads the number from the upper-cased line
  std::string_view name;     // "row", "column", ...; empty for a SET operand
};

// The usual number: up to nine decimal digits after the blanks, read whole
// and not the start of a hexadecimal one. It has no finding.
inline bool PlainDecimal(std::string_view line, NumberExtent e) {
  const char* p = line.data() + e.start;
  const char* end = line.data() + e.end;
  while (p < end && *p == ' ') ++p;
  if (p == end || end - p > 9) return false;
  for (; p < end; ++p)
    if (!IsDigit(*p)) return false;
  return e.end == line.size() || (line[e.end] | 0x20) != 'x';
}
// The usual pair: plain numbers with the comma right after the row and a
// blank, a comma or the end after the column.
inline bool PlainPair(std::string_view line, const PairExtent& e) {
  return e.comma == e.row.end && PlainDecimal(line, e.row) && PlainDecimal(line, e.column) &&
         (e.column.end == line.size() || line[e.column.end] == ' ' || line[e.column.end] == ',');
}
// A number that holds no digit, hexadecimal that the run never reads, or
// more digits than 32 bits hold. The usual number is told apart inline.
std::optional<LineFinding> CheckUnusualNumber(const NumberReading& reading, NumberExtent extent, int32_t value);
inline std::optional<LineFinding> CheckNumber(const NumberReading& reading, NumberExtent extent, int32_t value) {
  if (PlainDecimal(reading.line, extent)) return std::nullopt;
  return CheckUnusualNumber(reading, extent, value);
}
// What stands right after a coordinate: a '.', ';' or ':', or a letter that
// starts no statement word, ends the number where no one would expect it.
std::optional<LineFinding> CheckAfterCoordinate(const NumberReading& reading, NumberExtent extent,
                                                int32_t value);
// A SET operand with more than blanks after its number.
std::optional<LineFinding> CheckTextAfterSetting(std::string_view line, NumberExtent extent, int32_t value);
inline std::optional<LineFinding> CheckAfterSetting(std::string_view line, NumberExtent extent, int32_t value) {
  if (TrimLeft(line.substr(std::min<std::size_t>(extent.end, line.size()))).empty()) return std::nullopt;
  return CheckTextAfterSetting(line, extent, value);
}
// Whether a statement word (TO, SAY, DOUBLE, PROMPT, CLEAR) starts at `at`.
bool StartsStatementWord(std::string_view line, std::size_t at);

}  // namespace qlix
