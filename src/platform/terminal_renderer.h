// Mirrors the screen model onto a terminal: keeps a copy of what the
// terminal shows and produces the bytes that bring it up to date, sending a
// cell only when it differs, a colour only when it changes and a cursor move
// only when the next cell is not the adjacent one. Pure: bytes out, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "services/screen.h"

namespace qlix {

// The terminal's SGR colour number (0-7) for each PC colour (0-7). The PC
// attribute orders its colour bits blue, green, red from bit 0; ANSI orders
// them red, green, blue.
inline constexpr std::array<uint8_t, 8> kPcToAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

class TerminalRenderer {
 public:
  // The terminal's size, and the terminal row (from 0) that shows model row 0.
  void SetGeometry(int terminal_rows, int terminal_columns, int origin_row);
  int origin_row() const { return origin_; }
  // Everything drawn is sent again on the next render (after a resize, or
  // when the terminal may have been drawn on by someone else).
  void Invalidate();
  // The terminal's cursor and colours are unknown (something else wrote to it).
  void ForgetCursorAndPen();

  // Appends to `out` what brings the terminal from what it shows to `screen`.
  void Render(const Screen& screen, std::string& out);
  // Appends the bytes that leave the terminal's colours as its own default.
  void ResetPen(std::string& out);

 private:
  struct Shown {
    uint8_t character = 0;
    uint8_t attribute = 0;
    bool known = false;  // false: the terminal may show anything there
  };

  void RenderClear(uint8_t attribute, std::string& out);
  void RenderScroll(int rows, std::string& out);
  void RenderCells(const Screen& screen, std::string& out);
  void RenderCursor(const Screen& screen, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  void SetPen(uint8_t attribute, std::string& out);
  void SaveCursorOnce(std::string& out);
  bool Visible(int row, int column) const { return row + origin_ < rows_ && column < columns_; }

  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  int origin_ = 0;
  std::array<std::array<Shown, kScreenColumns>, kScreenRows> shown_{};
  int cursor_row_ = -1;  // the terminal's cursor in model coordinates; -1: unknown
  int cursor_column_ = -1;
  int pen_ = -1;  // the attribute that SGR has set; -1: unknown
  bool cursor_visible_ = true;
  bool cursor_saved_ = false;  // the cursor as found was saved before the first drawing
};

}  // namespace qlix
