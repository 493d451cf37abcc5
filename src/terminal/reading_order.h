// The screen as lines of text in reading order, for a line mode that speaks
// to screen readers, braille displays and dumb terminals instead of drawing.
#pragma once

#include <string>
#include <vector>

#include "vocabulary/screen.h"

namespace qlix {

// A run of cells on one row, left out of the text (a menu's entries, which
// are listed apart).
struct CellSpan {
  int row = 0;
  int column = 0;
  int length = 0;
};

// One line for each run of text on a row, top to bottom and left to right,
// each trimmed, in UTF-8. Runs are separated by three or more blanks or by
// a box-drawing or block character (U+2500-U+259F), which are left out; cells never
// drawn, and text in the colour of its own background, count as blanks.
// Decoration is never read: from each end of a run the longest stretch of
// rule characters (- = _ * + # ~ | and the line and block glyphs) and
// blanks that holds three of them is dropped, and a single | or + there; a
// run left empty is no line.
std::vector<std::string> ReadingOrderLines(const Screen& screen,
                                           const std::vector<CellSpan>& left_out = {});

// A box on the screen: four corner cells of one line kind (single or
// double), its edges between them.
struct ScreenBox {
  int top, left, bottom, right;
  bool Holds(int row, int column) const {
    return row > top && row < bottom && column > left && column < right;
  }
  bool HeadsOver(int row, int column) const {
    return row == top && column > left && column < right;
  }
  int Area() const { return (bottom - top) * (right - left); }
};

// The boxes on the screen.
std::vector<ScreenBox> FindScreenBoxes(const Screen& screen);
// Whether a box holds the place, or it is on a box's top frame row.
inline bool InABox(const std::vector<ScreenBox>& boxes, int row, int column) {
  for (const ScreenBox& box : boxes)
    if (box.Holds(row, column) || box.HeadsOver(row, column)) return true;
  return false;
}

// A run of text on a row, from `column` to before `end`, as it reads.
struct TextRun {
  int row, column, end;
  std::string text;
};
// The runs of one row, split and trimmed as the reading order splits them.
std::vector<TextRun> RowRuns(const Screen& screen, int row,
                             const std::vector<CellSpan>& left_out = {});

// The screen read as it is meant: the text inside a box read together, box
// by box where each begins (the innermost box holds a text), a text on a
// box's top frame row read first as its heading.
struct ReadingOrder {
  std::vector<std::string> lines;
  std::vector<ScreenBox> boxes;
  std::vector<std::string> headings;  // each box's, or empty
  // The heading of the innermost box that holds the place, or null.
  const std::string* HeadingOver(int row, int column) const;
};
[[gnu::cold]] ReadingOrder ReadScreen(const Screen& screen,
                                      const std::vector<CellSpan>& left_out = {});

}  // namespace qlix
