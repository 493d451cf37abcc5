#include "interpreter/operands.h"

namespace qlix {

void ReadDelimitedText(std::string_view line, DelimitedText& out) {
  long n = static_cast<long>(line.size());
  if (n == 0) {
    out.Clear();
    return;
  }
  long p = static_cast<long>(FindPosition(line.substr(line.size() - 1), line));
  // n - p - 1 may be -1 when the delimiter stands only once: the start then
  // lies beyond the line and the text is empty.
  out.Assign(Substring(line, p + 1, n - p - 1));
}

CoordinatePair FirstCoordinatePair(std::string_view line) {
  CoordinatePair pair;
  pair.row = static_cast<int16_t>(TextToInteger(Substring(line, 2, -1)));
  std::size_t comma = FindPosition(",", line);
  std::string_view column_text = comma ? Substring(line, static_cast<long>(comma) + 1, -1) : line;
  pair.column = static_cast<int16_t>(TextToInteger(column_text));
  return pair;
}

CoordinatePair SecondCoordinatePair(std::string_view upper_line) {
  long q = static_cast<long>(FindPosition("TO", upper_line)) + 2;
  std::string_view rest = Substring(upper_line, q, -1);
  CoordinatePair pair;
  pair.row = static_cast<int16_t>(TextToInteger(rest));
  long k = static_cast<long>(FindPosition(",", rest));
  pair.column = static_cast<int16_t>(TextToInteger(k ? Substring(upper_line, q + k, -1) : rest));
  return pair;
}

int32_t SettingOperand(std::string_view upper_line) {
  long to = static_cast<long>(FindPosition("TO", upper_line));
  return TextToInteger(Substring(upper_line, to + 2, -1));
}

}  // namespace qlix
