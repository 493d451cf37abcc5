#include "terminal/reading_order.h"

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

void EndRun(std::string& run, std::vector<std::string>& lines) {
  while (!run.empty() && run.back() == ' ') run.pop_back();
  if (!run.empty()) lines.push_back(run);
  run.clear();
}

}  // namespace

std::vector<std::string> ReadingOrderLines(const Screen& screen,
                                           const std::vector<CellSpan>& left_out) {
  std::vector<std::string> lines;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string run;
    int blanks = 0;
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      uint8_t c = cell.drawn && !LeftOut(left_out, row, column) ? cell.character : ' ';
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
