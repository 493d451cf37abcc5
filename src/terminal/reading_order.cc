#include "terminal/reading_order.h"

#include <algorithm>
#include <string_view>

#include "vocabulary/code_page.h"

namespace qlix {
namespace {

constexpr int kBlanksBetweenRuns = 3;

bool IsLineOrBlock(uint8_t character) { return character >= 0xB0 && character <= 0xDF; }

bool LeftOut(const std::vector<CellSpan>& spans, int row, int column) {
  for (const CellSpan& span : spans)
    if (span.row == row && column >= span.column && column < span.column + span.length) return true;
  return false;
}

// Characters that draw frames and rules in ASCII or with glyphs, which a
// person does not want read ("plus plus minus...").
bool IsRule(char c) {
  auto byte = static_cast<uint8_t>(c);
  return std::string_view("-=_*+#~|").find(c) != std::string_view::npos || IsLineOrBlock(byte);
}

// The run without its decoration: from each end the longest stretch of rule
// characters and blanks that holds three or more rule characters, or a
// single | or + there.
std::string WithoutRules(std::string run) {
  auto strip = [](std::string& text) {
    std::size_t end = 0, rules = 0;
    while (end < text.size() && (IsRule(text[end]) || text[end] == ' '))
      rules += IsRule(text[end++]);
    if (rules >= 3) {
      text.erase(0, end);
    } else if (!text.empty() && (text[0] == '|' || text[0] == '+')) {
      text.erase(0, 1);
    }
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  };
  strip(run);
  std::reverse(run.begin(), run.end());
  strip(run);
  std::reverse(run.begin(), run.end());
  return run;
}

void EndRun(std::string& run, std::vector<std::string>& lines) {
  std::string text = WithoutRules(run);
  if (!text.empty()) lines.push_back(text);
  run.clear();
}

// Text in the colour of its own background shows nothing.
bool Invisible(uint8_t attribute) { return (attribute & 0x0F) == ((attribute >> 4) & 0x07); }

}  // namespace

std::vector<std::string> ReadingOrderLines(const Screen& screen,
                                           const std::vector<CellSpan>& left_out) {
  std::vector<std::string> lines;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string run;
    int blanks = 0;
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      bool read = cell.drawn && !Invisible(cell.attribute) && !LeftOut(left_out, row, column);
      uint8_t c = read ? cell.character : ' ';
      if (IsLineOrBlock(c)) {
        EndRun(run, lines);
        blanks = 0;
      } else if (IsBlankGlyph(c)) {
        if (++blanks == kBlanksBetweenRuns) EndRun(run, lines);
        if (!run.empty()) run.push_back(' ');
      } else {
        blanks = 0;
        run.push_back(static_cast<char>(c));
      }
    }
    EndRun(run, lines);
  }
  return lines;
}

}  // namespace qlix
