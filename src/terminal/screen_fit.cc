#include "terminal/screen_fit.h"

#include <algorithm>
#include <vector>

#include "vocabulary/colours.h"

namespace qlix {
namespace {

// Holds nothing a person sees: a blank on black, or never drawn.
bool IsEmptyCell(const Cell& cell) {
  bool blank = cell.character == ' ' || cell.character == 0;
  return !cell.drawn || (blank && Background(cell.attribute) == 0);
}

bool RowIsEmpty(const Screen& screen, int row, const Highlight& highlight) {
  if (row == screen.cursor_row || row == highlight.row) return false;  // always seen
  for (int column = 0; column < kScreenColumns; ++column) {
    if (!IsEmptyCell(screen.At(row, column))) return false;
  }
  return true;
}

bool ColumnIsEmpty(const Screen& screen, int column, const Layout& layout,
                   const Highlight& highlight) {
  if (column == screen.cursor_column || highlight.Covers(highlight.row, column)) return false;
  for (int row = 0; row < kScreenRows; ++row) {
    if (layout.row[static_cast<std::size_t>(row)] < 0) continue;
    if (!IsEmptyCell(screen.At(row, column))) return false;
  }
  return true;
}

}  // namespace

// Each axis on its own, as the header says. A window moves only when what it
// must hold leaves it.
Layout ScreenFit::Fit(const Screen& screen, int rows, int columns, int origin,
                      const Highlight& highlight) {
  Layout layout;
  if (rows >= kScreenRows && columns >= kScreenColumns) return layout;
  layout.identity = false;
  // A highlighted entry that starts off the screen, or has no text, has
  // nothing to keep in view: the cursor is kept instead.
  const Highlight held = Screen::OnScreen(highlight.row, highlight.column) && highlight.length > 0
                             ? highlight
                             : Highlight{};
  FitRows(screen, rows, origin, held, layout);
  FitColumns(screen, columns, held, layout);
  return layout;
}

void ScreenFit::FitRows(const Screen& screen, int rows, int origin, const Highlight& highlight,
                        Layout& layout) {
  std::array<bool, kScreenRows> kept;
  kept.fill(true);
  int count = kScreenRows;
  for (int row = kScreenRows - 1; row >= 0 && count > rows; --row)
    if (RowIsEmpty(screen, row, highlight)) kept[static_cast<std::size_t>(row)] = false, --count;
  std::vector<int> kept_rows;
  int cursor_at = 0;      // the cursor's row among those kept
  int highlight_at = -1;  // the highlighted entry's, when there is one
  for (int row = 0; row < kScreenRows; ++row) {
    if (!kept[static_cast<std::size_t>(row)]) continue;
    if (row <= screen.cursor_row % kScreenRows) cursor_at = static_cast<int>(kept_rows.size());
    if (row == highlight.row) highlight_at = static_cast<int>(kept_rows.size());
    kept_rows.push_back(row);
  }
  int shown = std::min(static_cast<int>(kept_rows.size()), std::min(rows, kScreenRows));
  // The cursor's row first, then the highlighted entry's, which wins: the
  // entry that Enter picks is always on the device.
  for (int at : {cursor_at, highlight_at}) {
    if (at < 0) continue;
    if (at < window_top_) window_top_ = at;
    if (at >= window_top_ + shown) window_top_ = at - shown + 1;
  }
  window_top_ = std::clamp(window_top_, 0, static_cast<int>(kept_rows.size()) - shown);
  int first = rows >= kScreenRows ? origin : 0;
  layout.row.fill(-1);
  for (int i = 0; i < shown; ++i)
    layout.row[static_cast<std::size_t>(kept_rows[static_cast<std::size_t>(window_top_ + i)])] =
        first + i;
}

void ScreenFit::FitColumns(const Screen& screen, int columns, const Highlight& highlight,
                           Layout& layout) {
  int left = 0, right = kScreenColumns - 1;
  while (right - left + 1 > columns && right > left &&
         ColumnIsEmpty(screen, right, layout, highlight))
    --right;
  while (right - left + 1 > columns && left < right &&
         ColumnIsEmpty(screen, left, layout, highlight))
    ++left;
  int span = right - left + 1;
  int width = std::min(columns, span);
  auto hold = [&](int from, int to) {  // columns `from` to `to` in the window, as many as fit
    from = std::clamp(from - left, 0, span - 1);
    to = std::clamp(to - left, 0, span - 1);
    if (to - from + 1 > width) to = from + width - 1;
    if (from < window_left_) window_left_ = from;
    if (to >= window_left_ + width) window_left_ = to - width + 1;
  };
  // The cursor first, then the highlighted entry, which wins: its whole text
  // where it fits, else its start.
  hold(screen.cursor_column % kScreenColumns, screen.cursor_column % kScreenColumns);
  if (highlight.row >= 0 && layout.row[static_cast<std::size_t>(highlight.row % kScreenRows)] >= 0)
    hold(highlight.column, highlight.column + highlight.length - 1);
  window_left_ = std::clamp(window_left_, 0, span - width);
  layout.column.fill(-1);
  for (int i = 0; i < width; ++i)
    layout.column[static_cast<std::size_t>(left + window_left_ + i)] = i;
}

}  // namespace qlix
