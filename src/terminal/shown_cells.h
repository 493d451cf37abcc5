// What a device shows in the model's cells, as the consoles that send only
// differences keep it: each cell's character and colours, or unknown (the
// device may show anything there). One record for every such console.
#pragma once

#include <array>
#include <cstdint>

#include "vocabulary/colours.h"
#include "vocabulary/screen.h"

namespace qlix {

class ShownCells {
 public:
  struct Shown {
    char32_t character = 0;
    uint8_t attribute = 0;
    bool known = false;
    CellHalf half = CellHalf::kWhole;
    bool drawn = true;  // false: a cell the model never drew, shown blank in the terminal's colours
  };

  const Shown& At(int row, int column) const { return cells_[row][column]; }
  // Whether the device shows exactly this cell already.
  bool Shows(int row, int column, const Cell& cell) const {
    const Shown& s = cells_[row][column];
    if (!s.known || s.drawn != cell.drawn) return false;
    return !cell.drawn ||
           (s.character == cell.character && s.attribute == cell.attribute && s.half == cell.half);
  }
  void Record(int row, int column, const Cell& cell) {
    cells_[row][column] = Shown{cell.character, cell.attribute, true, cell.half, cell.drawn};
  }
  void Forget(int row, int column) { cells_[row][column].known = false; }
  // The cells of a highlighted entry unknown, to be drawn again in their look.
  void Forget(const Highlight& h) {
    for (int column = h.column; column < h.column + h.length && column < kScreenColumns; ++column)
      if (h.row >= 0 && h.row < kScreenRows && column >= 0) Forget(h.row, column);
  }
  // The highlight the model shows now: when it moved, the cells of the old
  // and of the new one are unknown, to be drawn again in their looks.
  void TakeHighlight(const Highlight& highlight) {
    if (highlight == highlight_) return;
    Forget(highlight_);
    Forget(highlight);
    highlight_ = highlight;
  }
  // Every cell unknown.
  void Forget() {
    for (auto& row : cells_)
      for (Shown& cell : row) cell.known = false;
  }
  // The device was cleared: every cell blank in `attribute`.
  void Clear(uint8_t attribute) {
    for (auto& row : cells_)
      for (Shown& cell : row) cell = Shown{' ', attribute, true, CellHalf::kWhole};
  }
  // Rows `first` to `last` moved up by `count` (down when negative): they
  // move, and the rows that came in are unknown.
  void ScrollRows(int first, int last, int count) {
    std::array<std::array<Shown, kScreenColumns>, kScreenRows> before = cells_;
    for (int row = first; row <= last; ++row) {
      int from = row + count;
      cells_[row] =
          from >= first && from <= last ? before[from] : std::array<Shown, kScreenColumns>{};
    }
  }
  // The device scrolled its first `visible_rows` rows up by `count`: they
  // move up, and the rows that came in are unknown.
  void Scroll(int count, int visible_rows) {
    for (int row = 0; row < kScreenRows; ++row) {
      int from = row + count;
      cells_[row] = row < visible_rows && from < visible_rows ? cells_[from]
                                                              : std::array<Shown, kScreenColumns>{};
    }
  }

 private:
  std::array<std::array<Shown, kScreenColumns>, kScreenRows> cells_{};
  Highlight highlight_;
};

// Without colour, the look a cell shows in: its attribute's; the highlighted
// entry always reverse (and bold where its colour is bright), and a plain
// entry never reverse, so that the emphasis never points the wrong way.
inline uint8_t LookOfCell(uint8_t attribute, const Screen& screen, int row, int column) {
  uint8_t blink = attribute & kLookBlink;
  if (screen.highlight.Covers(row, column)) {
    uint8_t face = Foreground(attribute) & 8 ? kLookReverseBold : kLookReverse;
    return static_cast<uint8_t>(face | blink);
  }
  uint8_t look = LookWithoutColour(attribute);
  if ((look & ~kLookBlink) == kLookReverse && screen.InEntry(row, column))
    look = static_cast<uint8_t>((Foreground(attribute) & 8 ? kLookBold : kLookNormal) | blink);
  return look;
}

}  // namespace qlix
