// The device-free 80x25 text screen: cells of a Unicode character and a PC
// attribute, the cursor, its visibility and the border colour.
#pragma once

#include <array>
#include <cstdint>

namespace qlix {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// Which part of a character a cell holds: a wide character (two cells)
// has its left half in one cell and its right half in the next.
enum class CellHalf : uint8_t { kWhole, kLeft, kRight };

// A cell of the screen: a character, its attribute, and whether anything drew it.
struct alignas(8) Cell {
  char32_t character = ' ';  // a right half holds the same character as its left
  uint8_t attribute = 0x07;
  // False for a cell that nothing has drawn since the program started: a
  // terminal keeps showing what it had there.
  bool drawn = false;
  CellHalf half = CellHalf::kWhole;
  // Always 0: a cell is eight bytes, which the row fills rely on.
  uint8_t spare = 0;

  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 8, "a cell is one 64-bit store");

// Sets `count` cells to one value four cells (32 bytes) at a time: set field
// by field, or a cell at a time, a row fill costs two to three times as much
// (bench/hot_paths_bench, Dispatch and WriteTextAndScroll).
void FillCells(Cell* cells, std::size_t count, const Cell& value);

// The characters of a box's frame, single and double: what a box draws and
// what the reading order knows a box by.
struct BoxGlyphs {
  char32_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
inline constexpr BoxGlyphs kSingleBox{U'┌', U'┐', U'└', U'┘', U'─', U'│'};
inline constexpr BoxGlyphs kDoubleBox{U'╔', U'╗', U'╚', U'╝', U'═', U'║'};

// Whether a character of `width` cells written at `column` starts the next
// row instead, after a blank there: a wide one in the last column.
inline bool StartsTheNextRow(int width, int column) {
  return width == 2 && column == kScreenColumns - 1;
}

// The cells that a character written at `column` takes, each handed to
// `put(character, half)` in order: a wide character its two halves, and
// one that would start in the last column a blank there first, so that it
// starts the next row.
template <typename Put>
void LayCharacter(char32_t character, int width, int column, Put&& put) {
  if (width == 1) return put(character, CellHalf::kWhole);
  if (StartsTheNextRow(width, column)) put(U' ', CellHalf::kWhole);
  put(character, CellHalf::kLeft);
  put(character, CellHalf::kRight);
}

// Where a place recorded at `row` stands after the screen scrolled up
// `count` rows since: a row on the screen moves up with its text, and one
// that left the top goes to the rows above it (255, 254, ... taken modulo
// 256), where nothing shows; a row off the screen stays where it is.
inline uint8_t RowAfterScrolls(uint8_t row, uint64_t count) {
  if (row >= kScreenRows || count == 0) return row;
  // Up to 230 rows above the screen are told apart; past them row 25 is as good.
  if (count > static_cast<uint64_t>(row) + 230) return kScreenRows;
  return static_cast<uint8_t>((row - static_cast<int>(count)) & 0xFF);
}

// Where the menu's highlighted entry stands, for a device that must make it
// stand apart without colour or keep it in view: `length` cells from (row,
// column).
struct Highlight {
  int row = -1;
  int column = 0;
  int length = 0;
  bool Covers(int r, int c) const { return r == row && c >= column && c < column + length; }
  bool operator==(const Highlight&) const = default;
};

// Before cell `index` of a run of `count` cells is written over: when it
// holds half of a wide character, the other half becomes a blank in its colours.
inline void UnpairCells(Cell* cells, int count, int index) {
  CellHalf half = cells[index].half;
  auto blank = [](Cell& cell) {
    cell.character = ' ';
    cell.half = CellHalf::kWhole;
  };
  if (half == CellHalf::kLeft && index + 1 < count) {
    blank(cells[index + 1]);
  } else if (half == CellHalf::kRight && index > 0) {
    blank(cells[index - 1]);
  }
}

class Screen {
 public:
  // Row 0 is the top row; rows are kept in a ring so that scrolling costs one
  // row's blanking whatever the screen holds.
  Cell& At(int row, int column) { return cells_[Index(row, column)]; }
  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  static bool OnScreen(int row, int column) {
    return row >= 0 && row < kScreenRows && column >= 0 && column < kScreenColumns;
  }

  // The cells of one row, left to right; rows are kept whole in the ring.
  Cell* Row(int row) { return &cells_[Index(row, 0)]; }

  // Before (row, column) is written over: when it holds half of a wide
  // character, the other half becomes a blank in its colours.
  void Unpair(int row, int column) { UnpairCells(Row(row), kScreenColumns, column); }
  // A whole row made sound again after cells were copied into it from
  // elsewhere: a half whose other half is gone becomes a blank.
  void RepairPairs(int row);
  // Whether (row, column) and the cell after it hold the two halves of one
  // wide character.
  bool HoldsPair(int row, int column) const {
    if (column < 0 || column + 1 >= kScreenColumns) return false;
    const Cell& left = At(row, column);
    const Cell& right = At(row, column + 1);
    return left.half == CellHalf::kLeft && right.half == CellHalf::kRight &&
           left.character == right.character;
  }

  // Every cell blank in `attribute`.
  void Clear(uint8_t attribute);
  // Moves every row up one; the new bottom row is blank in `attribute`.
  void ScrollUp(uint8_t attribute);

  // Counters that a console compares with those it saw last, to tell what
  // happened since: every clear adds one to `clears` and starts
  // `scrolls_since_clear` again from 0; every scroll adds one to that.
  uint64_t clears = 0;
  uint64_t scrolls_since_clear = 0;
  uint64_t scrolls = 0;            // every scroll since the program started, clears or not
  uint8_t clear_attribute = 0x07;  // of the blanks of the last clear
  // A list window as wide as the screen, rows `first_row` to `last_row`:
  // how far its content has moved up in all (down is negative), so that a
  // terminal may move those rows itself instead of drawing them again.
  struct RegionScroll {
    int first_row = 0, last_row = -1;
    int64_t moved = 0;
  } region_scroll;

  // The cursor; rows and columns are kept modulo 256 and may lie off the
  // screen. Until `cursor_known` is set the position is the one the program
  // found at start, asked of the console only when it is needed.
  uint8_t cursor_row = 0;
  uint8_t cursor_column = 0;
  bool cursor_known = false;
  bool cursor_visible = true;
  // Whether a show or hide was asked for; until then the device's cursor is
  // left as the program found it.
  bool cursor_visibility_asked = false;
  uint8_t border = 0;
  // The menu's highlighted entry, while a menu shows one (row -1: none).
  Highlight highlight;
  // Where the menu's entries stand, for a device without colour that must
  // never show a plain entry in the highlight's look.
  struct EntrySpan {
    uint8_t row, column, length;
  };
  static constexpr int kMostEntries = 128;
  std::array<EntrySpan, kMostEntries> entries{};
  int entry_count = 0;
  bool InEntry(int row, int column) const {
    for (int i = 0; i < entry_count; ++i) {
      const EntrySpan& e = entries[static_cast<std::size_t>(i)];
      if (e.row == row && column >= e.column && column < e.column + e.length) return true;
    }
    return false;
  }

 private:
  static void Blank(Cell& cell) {
    cell.character = ' ';
    cell.half = CellHalf::kWhole;
  }
  int Index(int row, int column) const {
    int physical = row + top_;
    if (physical >= kScreenRows) physical -= kScreenRows;
    return physical * kScreenColumns + column;
  }

  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  int top_ = 0;  // physical row that shows as row 0
};

// What changed on a screen between two looks at it.
struct ScreenChanges {
  bool cleared = false;
  int scrolled = 0;  // rows scrolled after the clear, if any; a screen's worth at most
  // Rows that a full-width list window's content moved up (negative: down)
  // since the last look, within the window; 0 after a clear or a scroll.
  int region_moved = 0;
};

// The counters of a screen as a console last saw them.
struct ScreenGeneration {
  uint64_t clears = 0;
  uint64_t scrolls_since_clear = 0;
  uint64_t scrolls = 0;  // every scroll since the program started, clears or not
  int64_t region_moved = 0;
  // The changes since the last look; the look is then this one.
  ScreenChanges Advance(const Screen& screen) {
    ScreenChanges changes;
    changes.cleared = screen.clears != clears;
    uint64_t scrolled = screen.scrolls_since_clear - (changes.cleared ? 0 : scrolls_since_clear);
    changes.scrolled = scrolled > kScreenRows ? kScreenRows : static_cast<int>(scrolled);
    int64_t moved = screen.region_scroll.moved - region_moved;
    int height = screen.region_scroll.last_row - screen.region_scroll.first_row + 1;
    if (!changes.cleared && changes.scrolled == 0 && moved > -height && moved < height)
      changes.region_moved = static_cast<int>(moved);
    clears = screen.clears;
    scrolls_since_clear = screen.scrolls_since_clear;
    region_moved = screen.region_scroll.moved;
    return changes;
  }
};

}  // namespace qlix
