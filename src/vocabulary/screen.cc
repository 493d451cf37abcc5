/*
 * Blanks, scrolls and mends the screen's cells. Clear and ScrollUp fill through FillCells and step
 * the counters from which ScreenGeneration::Advance works out what changed.
 */
#include "vocabulary/screen.h"

#include <cstring>

namespace qlix {
void FillCells(Cell* cells, std::size_t count, const Cell& value) {
  constexpr std::size_t kBlock = 4;  // cells a store takes
  unsigned char block[kBlock * sizeof(Cell)];
  for (std::size_t k = 0; k < kBlock; ++k)
    std::memcpy(block + k * sizeof(Cell), &value, sizeof(Cell));
  std::size_t i = 0;
  for (; i + kBlock <= count; i += kBlock)
    std::memcpy(static_cast<void*>(&cells[i]), block, sizeof(block));
  // Fewer than a block left: one copy of that many cells.
  if (i < count) std::memcpy(static_cast<void*>(&cells[i]), block, (count - i) * sizeof(Cell));
}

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
  // Filled by physical row, because Index already counts from the new top_. With top_ going from
  // 24 to 0, physical row 24 now shows as row 24.
  FillCells(&cells_[static_cast<std::size_t>(old_top * kScreenColumns)], kScreenColumns,
            Cell{' ', attribute, true});
  ++scrolls_since_clear;
  ++scrolls;
}

void Screen::RepairPairs(int row) {
  Cell* cells = Row(row);
  for (int column = 0; column < kScreenColumns; ++column) {
    // A left half in the last column or a right half in column 0 has no partner in the row, so
    // HoldsPair is false and it is blanked.
    CellHalf half = cells[column].half;
    if ((half == CellHalf::kLeft && !HoldsPair(row, column)) ||
        (half == CellHalf::kRight && !HoldsPair(row, column - 1)))
      Blank(cells[column]);
  }
}

}  // namespace qlix
