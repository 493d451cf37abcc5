#include "vocabulary/screen.h"

namespace qlix {

void Screen::Clear(uint8_t attribute) {
  clear_attribute = attribute;
  cells_.fill(Cell{' ', attribute, true});
  top_ = 0;
  ++clears;
  scrolls_since_clear = 0;
}

void Screen::ScrollUp(uint8_t attribute) {
  // The old top row becomes the new bottom row.
  int old_top = top_;
  top_ = top_ + 1 == kScreenRows ? 0 : top_ + 1;
  for (int column = 0; column < kScreenColumns; ++column)
    cells_[old_top * kScreenColumns + column] = Cell{' ', attribute, true};
  ++scrolls_since_clear;
}

}  // namespace qlix
