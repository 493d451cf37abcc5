// A list's page: the cells of a window of the screen (rows first_row to
// last_row, columns first_column to last_column) continued below it to row
// 255, of which the window shows `window_height` rows from `top` on. Made
// when a script declares its list, so that a menu without one costs nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "vocabulary/screen.h"

namespace qlix {

inline constexpr int kLastPageRow = 255;

struct ListWindow {
  int first_row = 0, last_row = 0, first_column = 0, last_column = 0;
  int Height() const { return last_row - first_row + 1; }
  int Width() const { return last_column - first_column + 1; }
  // The window a LIST statement declares, or false when its corners make none.
  static bool Valid(int r1, int c1, int r2, int c2) {
    return r1 >= 0 && r1 <= r2 && r2 < kScreenRows && c1 >= 0 && c1 <= c2 && c2 < kScreenColumns;
  }
};

class ListPage {
 public:
  ListPage(const ListWindow& declared, uint8_t mark_colour)
      : window(declared),
        top(declared.first_row),
        shown_top(declared.first_row),
        mark_attribute(mark_colour),
        lowest_written(declared.last_row),
        cells_(new Cell[static_cast<std::size_t>(Rows() * declared.Width())]()) {}

  // Whether a place of the screen's rows (0 to 255) lies in the page: from
  // the window's first row down, inside its columns.
  bool Holds(int row, int column) const {
    return row >= window.first_row && row <= kLastPageRow && column >= window.first_column &&
           column <= window.last_column;
  }
  // The cells of a page row from the window's first column.
  Cell* Row(int row) {
    return &cells_[static_cast<std::size_t>((row - window.first_row) * window.Width())];
  }
  const Cell* Row(int row) const {
    return &cells_[static_cast<std::size_t>((row - window.first_row) * window.Width())];
  }
  // Whether a page row holds a character that is not a blank.
  bool RowHoldsText(int row) const;
  // The last page row that holds a character, or the row before the page.
  int LastRowWithText() const;
  // The window's row that shows a page row, or -1 when it is out of view.
  int ShownRow(int row) const {
    return row >= top && row < top + window.Height() ? window.first_row + row - top : -1;
  }
  // Moves `top` as little as brings page row `row` into view.
  void BringIntoView(int row);
  // The column of the marks: right of the window, or its own last column
  // when that is the screen's.
  int MarkColumn() const {
    return window.last_column + 1 < kScreenColumns ? window.last_column + 1 : window.last_column;
  }

  const ListWindow window;
  int top;                 // the page row that the window's first row shows
  int shown_top;           // `top` as the window last showed it
  uint8_t mark_attribute;  // of the marks that say there is more above or below
  int lowest_written;      // the lowest page row written since the page was made
  Highlight highlight;     // the highlighted entry, in page rows (row -1: not in the page)
  // What the screen held under each mark (up, then down), and the mark as
  // drawn there; a mark's cell that still holds its mark gets that back.
  struct MarkCell {
    bool shown = false;
    Cell under, mark;
  } marks[2];
  int entries_outside = 0;  // the screen's entry spans that lie outside the page

 private:
  int Rows() const { return kLastPageRow + 1 - window.first_row; }
  std::unique_ptr<Cell[]> cells_;
};

}  // namespace qlix
