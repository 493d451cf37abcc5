/*
 * Cuts a statement's operands out of a normalised line by position alone, without checking syntax.
 * FindPosition counts from 1 and gives 0 for nothing found, while the extents count from 0, so a
 * 1-based position serves directly as the 0-based offset just after the character found. Number
 * reading goes through one helper, which also fills the optional extents.
 */
#include "interpreter/operands.h"

#include "vocabulary/text_conversion.h"

namespace qlix {
namespace {

// Reads a number from 0-based `start` of the line (nothing when it lies
// beyond), noting where the reading stopped.
int32_t ReadNumberAt(std::string_view line, std::size_t start, NumberExtent* extent) {
  // A start beyond the line gives 0 and an empty extent, since `end` stays 0.
  std::size_t end = 0;
  int32_t value = start < line.size() ? TextToInteger(line.substr(start), &end) : 0;
  if (extent) *extent = {static_cast<uint16_t>(start), static_cast<uint16_t>(start + end)};
  return value;
}

}  // namespace

void ReadDelimitedText(std::string_view line, DelimitedText& out, TextExtent* extent) {
  long n = static_cast<long>(line.size());
  if (n == 0) {
    out.Clear();
    if (extent) *extent = {};
    return;
  }
  // For "? 'Hi'" n is 6 and p is 3, so two characters are taken from position 4: "Hi", with extent
  // 3 to 5.
  std::string_view delimiter = line.substr(LastCharacterOffset(line));
  long width = static_cast<long>(delimiter.size());
  long p = static_cast<long>(FindPosition(delimiter, line));
  // The count is negative only when the delimiter stands once: the start
  // then lies beyond the line and the text is empty.
  std::string_view text = Substring(line, p + width, n - (p - 1) - 2 * width);
  // Bytes are compared first because characters are counted only when the byte size exceeds the
  // capacity. The extent's end still covers the uncut text.
  bool cut = text.size() > kDelimitedTextCapacity && CharacterCount(text) > kDelimitedTextCapacity;
  out.Assign(cut ? FirstCharacters(text, kDelimitedTextCapacity) : text);
  if (extent) {
    auto start = static_cast<uint16_t>(p - 1 + width < n ? p - 1 + width : n);
    *extent = {static_cast<uint16_t>(p - 1), start, static_cast<uint16_t>(start + text.size()),
               cut};
  }
}

CoordinatePair FirstCoordinatePair(std::string_view line, PairExtent* extent) {
  CoordinatePair pair;
  NumberExtent* row = extent ? &extent->row : nullptr;
  NumberExtent* column = extent ? &extent->column : nullptr;
  pair.row = static_cast<int16_t>(ReadNumberAt(line, 1, row));
  std::size_t comma = FindPosition(",", line);
  pair.column =
      static_cast<int16_t>(ReadNumberAt(line, comma, column));  // after the comma, or from the "@"
  if (extent) extent->comma = comma ? static_cast<uint16_t>(comma - 1) : kNoOffset;
  return pair;
}

CoordinatePair SecondCoordinatePair(std::string_view upper_line, PairExtent* extent,
                                    std::string_view word) {
  long q = static_cast<long>(FindPosition(word, upper_line)) + static_cast<long>(word.size());
  std::string_view rest = Substring(upper_line, q, -1);
  NumberExtent* row = extent ? &extent->row : nullptr;
  NumberExtent* column = extent ? &extent->column : nullptr;
  CoordinatePair pair;
  // In "@ 1,2 TO 5,10" q is 9 and rest_start 8; the comma is third in `rest`, so the column is
  // read from offset 11.
  auto rest_start = static_cast<std::size_t>(q - 1);
  pair.row = static_cast<int16_t>(ReadNumberAt(upper_line, rest_start, row));
  std::size_t k = FindPosition(",", rest);
  pair.column =
      static_cast<int16_t>(ReadNumberAt(upper_line, k ? rest_start + k : rest_start, column));
  if (extent) extent->comma = k ? static_cast<uint16_t>(rest_start + k - 1) : kNoOffset;
  return pair;
}

int32_t SettingOperand(std::string_view upper_line, NumberExtent* extent) {
  long to = static_cast<long>(FindPosition("TO", upper_line));
  return ReadNumberAt(upper_line, static_cast<std::size_t>(to + 1), extent);
}

}  // namespace qlix
