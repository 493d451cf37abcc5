#include "vocabulary/screen.h"

#include <cstring>

namespace qlix {
namespace {

// Cells set to one value as whole 64-bit stores, which the compiler makes
// into wide ones (a cell's fields set one by one take three passes).
void FillCells(Cell* cells, std::size_t count, const Cell& value) {
  uint64_t pattern;
  std::memcpy(&pattern, &value, sizeof(pattern));
  for (std::size_t i = 0; i < count; ++i) std::memcpy(static_cast<void*>(&cells[i]), &pattern, 8);
}

}  // namespace

void Screen::Clear(uint8_t attribute) {
  clear_attribute = attribute;
  FillCells(cells_.data(), cells_.size(), Cell{' ', attribute, true});
  top_ = 0;
  ++clears;
  scrolls_since_clear = 0;
}

void Screen::ScrollUp(uint8_t attribute) {
  // The old top row becomes the new bottom row.
  int old_top = top_;
  top_ = top_ + 1 == kScreenRows ? 0 : top_ + 1;
  FillCells(&cells_[static_cast<std::size_t>(old_top * kScreenColumns)], kScreenColumns,
            Cell{' ', attribute, true});
  ++scrolls_since_clear;
}

void Screen::RepairPairs(int row) {
  Cell* cells = Row(row);
  for (int column = 0; column < kScreenColumns; ++column) {
    bool left = cells[column].half == CellHalf::kLeft;
    bool right = cells[column].half == CellHalf::kRight;
    // A right half belongs to the left half before it when both hold the same character.
    auto pair_at = [&](int c) {
      return c >= 0 && c + 1 < kScreenColumns && cells[c].half == CellHalf::kLeft &&
             cells[c + 1].half == CellHalf::kRight && cells[c].character == cells[c + 1].character;
    };
    bool next_is_right = pair_at(column);
    bool previous_is_left = pair_at(column - 1);
    if ((left && !next_is_right) || (right && !previous_is_left)) Blank(cells[column]);
  }
}

}  // namespace qlix
