/*
 * Finds the page rows that hold text and shifts the view over them through `top` alone, leaving
 * `shown_top` as it was.
 */
#include "vocabulary/list_page.h"

#include "vocabulary/code_page.h"

namespace qlix {

bool ListPage::RowHoldsText(int row) const {
  const Cell* cells = Row(row);
  for (int i = 0; i < window.Width(); ++i)
    if (!IsBlankGlyph(cells[i].character)) return true;
  return false;
}

int ListPage::LastRowWithText() const {
  for (int row = lowest_written; row >= window.first_row; --row)
    if (RowHoldsText(row)) return row;
  return window.first_row - 1;
}

void ListPage::BringIntoView(int row) {
  if (row < window.first_row || row > kLastPageRow) return;
  if (row < top) top = row;
  // With 5 window rows, row 10 gives top 6: rows 6 to 10 show.
  if (row >= top + window.Height()) top = row - window.Height() + 1;
}

}  // namespace qlix
