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
// each trimmed, in code page 437. Runs are separated by three or more blanks
// or by a line or block glyph (B0h-DFh), which are left out; cells never
// drawn, and text in the colour of its own background, count as blanks.
// Decoration is never read: from each end of a run the longest stretch of
// rule characters (- = _ * + # ~ | and the line and block glyphs) and
// blanks that holds three of them is dropped, and a single | or + there; a
// run left empty is no line.
std::vector<std::string> ReadingOrderLines(const Screen& screen,
                                           const std::vector<CellSpan>& left_out = {});

}  // namespace qlix
