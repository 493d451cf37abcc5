// Where an author's operands stand in a line beside where the run reads
// them: small scans of a line, the statement words an author writes, and
// the findings about numbers that read as something else than what stands
// there. Plain loops, since a line is at most 128 characters and most are
// checked without a finding.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checker/finding_codes.h"
#include "interpreter/line_decision.h"
#include "interpreter/operands.h"
#include "vocabulary/text.h"

namespace qlix {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsDigit);
}

// The first place at or after `from` that holds neither a blank nor a tab
// (or, with `tabs` false, no blank); the line's size when there is none.
inline std::size_t SkipBlanks(std::string_view line, std::size_t from, bool tabs = true) {
  while (from < line.size() && (line[from] == ' ' || (tabs && line[from] == '\t'))) ++from;
  return std::min(from, line.size());
}

// Where the run's reading of a pair stopped: after the column when the
// line has a comma to read it after, else after the row.
inline std::size_t ReadingEnd(const PairExtent& e) {
  return e.comma == kNoOffset ? e.row.end : e.column.end;
}
// Where the place that an @ line's author wrote ends: after the column
// only when the comma follows the row (a comma in the text is no place's).
std::size_t PairEnd(std::string_view line, const PairExtent& e);

// The statement word that an @ line's author wrote after the place, and
// where it stands.
struct WrittenWord {
  std::string_view word;  // "SAY", "??", "PROMPT", or empty for another
  std::size_t at = 0;
};
WrittenWord WordAfterPlace(std::string_view line, const PairExtent& e);

// Where the text of a SAY, PROMPT, ?? or ? line is meant to start: after
// the word that names the statement.
std::size_t AfterStatementWord(std::string_view line, Statement statement,
                               const WrittenWord& written);

// A finding's place (an offset in the normalised line, or kNoOffset) and text.
struct LineFinding {
  uint16_t offset = kNoOffset;
  std::string text;
  FindingCode code = FindingCode::kNumberReadsOtherwise;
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
std::optional<LineFinding> CheckUnusualNumber(const NumberReading& reading, NumberExtent extent,
                                              int32_t value);
inline std::optional<LineFinding> CheckNumber(const NumberReading& reading, NumberExtent extent,
                                              int32_t value) {
  if (PlainDecimal(reading.line, extent)) return std::nullopt;
  return CheckUnusualNumber(reading, extent, value);
}
// What stands right after a coordinate: a '.', ';' or ':', or a letter that
// starts no statement word, ends the number where no one would expect it.
std::optional<LineFinding> CheckAfterCoordinate(const NumberReading& reading, NumberExtent extent,
                                                int32_t value);
// The finding for a SET operand with more than blanks after its number.
LineFinding TextAfterSetting(std::string_view line, NumberExtent extent, int32_t value);
inline std::optional<LineFinding> CheckAfterSetting(std::string_view line, NumberExtent extent,
                                                    int32_t value) {
  if (TrimLeft(line.substr(std::min<std::size_t>(extent.end, line.size()))).empty())
    return std::nullopt;
  return TextAfterSetting(line, extent, value);
}
// Whether a statement word (TO, SAY, DOUBLE, PROMPT, CLEAR) starts at `at`.
bool StartsStatementWord(std::string_view line, std::size_t at);

}  // namespace qlix
