#include "services/screen_services.h"

#include <algorithm>
#include <cstring>

#include "services/list_services.h"
#include "services/prompt_services.h"
#include "vocabulary/code_page.h"
#include "vocabulary/text.h"
#include "vocabulary/unicode.h"

namespace qlix {
namespace {

constexpr uint8_t kBlankAttributeBios = 0x00;

void EnsureCursorKnown(RunState& s) {
  if (s.screen.cursor_known) return;
  CursorPlace found = s.console.FoundCursor();
  s.screen.cursor_row = found.row;
  s.screen.cursor_column = found.column;
  s.screen.cursor_known = true;
}

// The cell that a write at a place goes into: the list's page where it
// holds the place, else the screen's cell, else none (off the screen).
Cell* TargetCell(RunState& s, int row, int column) {
  if (s.list && s.list->Holds(row, column)) {
    ListPage& page = *s.list;
    if (row > page.lowest_written) page.lowest_written = row;
    return page.Row(row) + (column - page.window.first_column);
  }
  return Screen::OnScreen(row, column) ? &s.screen.At(row, column) : nullptr;
}

// Before the cell at a place is written over: the other half of a wide
// character there becomes a blank, in the page or on the screen.
void UnpairAt(RunState& s, int row, int column) {
  if (s.list && s.list->Holds(row, column)) {
    ListPage& page = *s.list;
    UnpairCells(page.Row(row), page.window.Width(), column - page.window.first_column);
  } else if (Screen::OnScreen(row, column)) {
    s.screen.Unpair(row, column);
  }
}

// Moves the cursor down a row; on the bottom row the screen scrolls instead,
// and the menu's places move up with their texts. A redraw never scrolls:
// from the bottom row it goes on below the screen, where nothing shows; nor
// does a screen with a list, whose page goes on below it.
void LineFeed(RunState& s, uint8_t blank_attribute, bool redraw) {
  Screen& screen = s.screen;
  if (screen.cursor_row == kScreenRows - 1 && (redraw || s.list)) {
    ++screen.cursor_row;
  } else if (screen.cursor_row == kScreenRows - 1) {
    screen.ScrollUp(blank_attribute);
    MovePromptsUp(s);
  } else {
    ++screen.cursor_row;  // rows off the screen wrap modulo 256
  }
}

// How one output path puts a character into a cell.
struct PathWriter {
  RunState& s;
  bool keep_colours;        // the DOS path on a screen: text keeps the cells' colours
  uint8_t blank_attribute;  // of the row that scrolling brings in
  bool redraw;              // a menu's redraw, which never scrolls
  // A text that starts in a list's page is cut after the page's last
  // column: the cursor stops right of it and the rest is dropped (-1: no cut).
  int cut_after = -1;

  bool PastCut() const { return cut_after >= 0 && s.screen.cursor_column > cut_after; }

  // Writes one cell at the cursor (a half of a wide character, or a whole
  // one) and moves the cursor on, to the next row after the last column.
  void PutCell(char32_t character, CellHalf half) {
    Screen& screen = s.screen;
    const int row = screen.cursor_row, column = screen.cursor_column;
    if (PastCut()) return;
    if (Cell* cell = TargetCell(s, row, column)) {
      // The other half of a wide character written over becomes a blank;
      // a wide character's own right half is written next.
      if (half != CellHalf::kRight) UnpairAt(s, row, column);
      if (half == CellHalf::kLeft && column + 1 < kScreenColumns) UnpairAt(s, row, column + 1);
      cell->character = character;
      cell->half = half;
      if (!keep_colours) cell->attribute = s.standard_colour;
      cell->drawn = true;
    }
    if (column == cut_after) {
      screen.cursor_column = static_cast<uint8_t>(column + 1);
    } else if (screen.cursor_column + 1 < kScreenColumns) {
      ++screen.cursor_column;
    } else {
      screen.cursor_column = 0;
      LineFeed(s, blank_attribute, redraw);
    }
  }

  void Put(char32_t character) {
    const int width = CellWidth(character);
    // A wide character that the cut would halve leaves a blank.
    if (width == 2 && s.screen.cursor_column == cut_after) return PutCell(U' ', CellHalf::kWhole);
    LayCharacter(character, width, s.screen.cursor_column,
                 [&](char32_t c, CellHalf half) { PutCell(c, half); });
  }

  // Writes the longest run of printable ASCII that ends before the right
  // edge straight into the row; returns how many it took.
  std::size_t PutRun(std::string_view text) {
    Screen& screen = s.screen;
    if (keep_colours || !Screen::OnScreen(screen.cursor_row, screen.cursor_column)) return 0;
    if (s.list && screen.cursor_row >= s.list->window.first_row) return 0;  // cell by cell
    std::size_t room = static_cast<std::size_t>(kScreenColumns - 1 - screen.cursor_column);
    if (room > text.size()) room = text.size();
    std::size_t n = 0;
    while (n < room && static_cast<uint8_t>(text[n]) - 0x20u < 0x5Fu) ++n;
    if (n == 0) return 0;
    const int row = screen.cursor_row, first = screen.cursor_column;
    // Wide characters cut by the run's two ends lose their other halves.
    screen.Unpair(row, first);
    screen.Unpair(row, first + static_cast<int>(n) - 1);
    Cell* cells = screen.Row(row) + first;
    // Each cell as one eight-byte store; the colour is read once, since the
    // cells' bytes could alias it. The WriteTextAndScroll benchmark
    // (bench/hot_paths_bench) shows what this path saves.
    Cell cell{0, s.standard_colour, true};
    for (std::size_t i = 0; i < n; ++i) {
      cell.character = static_cast<uint8_t>(text[i]);
      std::memcpy(static_cast<void*>(&cells[i]), &cell, sizeof(Cell));
    }
    screen.cursor_column = static_cast<uint8_t>(first + static_cast<int>(n));
    return n;
  }

  void Write(std::string_view text, bool tab_is_character) {
    if (s.list && s.list->Holds(s.screen.cursor_row, s.screen.cursor_column))
      cut_after = s.list->window.last_column;
    for (std::size_t i = 0; i < text.size();) {
      if (std::size_t n = PutRun(text.substr(i)); n > 0) {
        i += n;
        continue;
      }
      char32_t c = NextCharacter(text, i);
      if (c == '\r') {
        s.screen.cursor_column = 0;
      } else if (c == '\n') {
        LineFeed(s, blank_attribute, redraw);
      } else if (c == 0x07) {
        Bell(s);
      } else if (c == '\t' && !tab_is_character) {
        // Past the cut the cursor stays put, so the tab ends there.
        do Put(' ');
        while (s.screen.cursor_column % 8 != 0 && !PastCut());
      } else {
        Put(ShownCharacter(c));
      }
    }
  }
};

// A write that is echoed is the text's first; one that is not, a redraw.
void WriteThroughPath(RunState& s, std::string_view text, bool echo) {
  int start_row = -1;
  const bool redraw = !echo;
  switch (s.output_path) {
    case OutputPath::kDirect:
      EnsureCursorKnown(s);
      start_row = s.screen.cursor_row;
      PathWriter{s, false, s.standard_colour, redraw}.Write(text, false);
      break;
    case OutputPath::kBios:
      EnsureCursorKnown(s);
      start_row = s.screen.cursor_row;
      PathWriter{s, false, kBlankAttributeBios, redraw}.Write(text, true);
      break;
    case OutputPath::kDos:
      if (!s.console.StandardOutputIsScreen()) {
        s.console.WriteStandardOutput(text);
        return;
      }
      EnsureCursorKnown(s);
      PathWriter{s, true, s.standard_colour, redraw}.Write(text, false);
      ShowListWindow(s);
      return;  // standard output is the screen: no echo as well
  }
  ShowListWindow(s);
  if (echo) s.console.EchoText(text, start_row, s.screen.cursor_row);
}

void PutCell(RunState& s, int row, int column, char32_t character) {
  if (Cell* cell = TargetCell(s, row, column)) {
    UnpairAt(s, row, column);
    *cell = Cell{character, s.standard_colour, true};
  }
}

// The last row a fill reaches: the screen's, or the page's where a list has one.
int LastFilledRow(const RunState& s) { return s.list ? kLastPageRow : kScreenRows - 1; }

// Fills columns `from` to `to` of a row, clipped to the screen (and the list's page).
void FillRow(RunState& s, int row, int from, int to, char32_t character) {
  if (row < 0 || row > LastFilledRow(s)) return;
  if (from < 0) from = 0;
  if (to >= kScreenColumns) to = kScreenColumns - 1;
  if (from > to) return;
  if (s.list) {  // cell by cell: the page and the screen share the row
    for (int column = from; column <= to; ++column) PutCell(s, row, column, character);
    return;
  }
  s.screen.Unpair(row, from);
  s.screen.Unpair(row, to);
  FillCells(s.screen.Row(row) + from, static_cast<std::size_t>(to - from + 1),
            Cell{character, s.standard_colour, true});
}

// Fills rows `from` to `to` of a column, clipped to the screen (and the list's page).
void FillColumn(RunState& s, int column, int from, int to, char32_t character) {
  if (column < 0 || column >= kScreenColumns) return;
  if (from < 0) from = 0;
  if (to > LastFilledRow(s)) to = LastFilledRow(s);
  if (s.list) {
    for (int row = from; row <= to; ++row) PutCell(s, row, column, character);
    return;
  }
  const Cell cell{character, s.standard_colour, true};
  for (int row = from; row <= to; ++row) {
    Cell* cells = s.screen.Row(row);
    if (cells[column].half != CellHalf::kWhole) s.screen.Unpair(row, column);
    cells[column] = cell;
  }
}

}  // namespace

void ClearScreen(RunState& s) {
  s.screen.Clear(s.standard_colour);
  s.screen.cursor_row = 0;
  s.screen.cursor_column = 0;
  s.screen.cursor_known = true;
  if (s.list) {  // the page is cleared with the screen, and shows from its first row
    ListPage& page = *s.list;
    for (int row = page.window.first_row; row <= kLastPageRow; ++row)
      FillCells(page.Row(row), static_cast<std::size_t>(page.window.Width()),
                Cell{' ', s.standard_colour, true});
    page.top = page.shown_top = page.window.first_row;  // the clear redraws everything
    page.lowest_written = page.window.last_row;
    page.marks[0].shown = page.marks[1].shown = false;
    ShowListWindow(s);
  }
}

void MoveCursor(RunState& s, int row, int column) {
  s.screen.cursor_row = static_cast<uint8_t>(row);
  s.screen.cursor_column = static_cast<uint8_t>(column);
  s.screen.cursor_known = true;
}

CursorPlace CursorPosition(RunState& s) {
  EnsureCursorKnown(s);
  return {s.screen.cursor_row, s.screen.cursor_column};
}

void WriteText(RunState& s, std::string_view text) { WriteThroughPath(s, text, true); }
void RedrawText(RunState& s, std::string_view text) { WriteThroughPath(s, text, false); }
void NewLine(RunState& s) { WriteText(s, "\r\n"); }
void WriteBlank(RunState& s) { WriteText(s, " "); }

void WriteNumber(RunState& s, uint64_t value, int width) {
  std::string digits;
  AppendDecimal(value, digits);
  // At most a screen's width of blanks before the digits.
  std::size_t pads =
      width > 0 && static_cast<std::size_t>(width) > digits.size()
          ? std::min<std::size_t>(static_cast<std::size_t>(width) - digits.size(), kScreenColumns)
          : 0;
  WriteText(s, std::string(pads, ' ') + digits);
}

void ClearRegion(RunState& s, int row1, int column1, int row2, int column2) {
  // Corners are taken modulo 256 like every screen place; a reversed region clears nothing.
  int top = row1 & 0xFF, left = column1 & 0xFF, bottom = row2 & 0xFF, right = column2 & 0xFF;
  if (bottom > LastFilledRow(s)) bottom = LastFilledRow(s);
  for (int row = top; row <= bottom; ++row) FillRow(s, row, left, right, ' ');
  ShowListWindow(s);
}

void DrawBox(RunState& s, int row1, int column1, int row2, int column2, bool double_lines) {
  const BoxGlyphs& glyphs = double_lines ? kDoubleBox : kSingleBox;
  const char32_t horizontal = glyphs.horizontal, vertical = glyphs.vertical;
  int r1 = row1 & 0xFF, c1 = column1 & 0xFF, r2 = row2 & 0xFF, c2 = column2 & 0xFF;
  if (r1 == r2) {
    FillRow(s, r1, c1, c2, horizontal);
    return ShowListWindow(s);
  }
  if (c1 == c2) {
    FillColumn(s, c1, r1, r2, vertical);
    return ShowListWindow(s);
  }
  // The right side stands at least one column right of the left side, and
  // the bottom at least on the top row: a reversed corner folds the frame.
  int right = c2 > c1 + 1 ? c2 : c1 + 1;
  int bottom = r2 > r1 ? r2 : r1;
  PutCell(s, r1, c1, glyphs.top_left);
  FillRow(s, r1, c1 + 1, right - 1, horizontal);
  PutCell(s, r1, right, glyphs.top_right);
  FillColumn(s, right, r1 + 1, bottom - 1, vertical);
  FillColumn(s, c1, r1 + 1, bottom - 1, vertical);
  PutCell(s, bottom, c1, glyphs.bottom_left);
  FillRow(s, bottom, c1 + 1, right - 1, horizontal);
  PutCell(s, bottom, right, glyphs.bottom_right);
  ShowListWindow(s);
}

void ShowCursor(RunState& s) {
  s.screen.cursor_visible = true;
  s.screen.cursor_visibility_asked = true;
}
void HideCursor(RunState& s) {
  s.screen.cursor_visible = false;
  s.screen.cursor_visibility_asked = true;
}
void SelectOutputPath(RunState& s, OutputPath path) { s.output_path = path; }

void ResetColours(RunState& s) {
  s.standard_colour = RunState::kStandardAtStart;
  s.enhanced_colour = RunState::kEnhancedAtStart;
  s.screen.border = 0;
}

void Bell(RunState& s) {
  ShowScreen(s);
  s.console.Bell();
}

void ShowScreen(RunState& s) { s.console.Show(s.screen); }

}  // namespace qlix
