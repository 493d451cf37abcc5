// Mirrors the screen model onto a terminal: keeps a copy of what the
// terminal shows and produces the bytes that bring it up to date, sending a
// cell only when it differs, a colour only when it changes and a cursor move
// only when the next cell is not the adjacent one. Pure: bytes out, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "terminal/device_map.h"
#include "terminal/shown_cells.h"
#include "vocabulary/colours.h"
#include "vocabulary/screen.h"

namespace qlix {

class TerminalRenderer {
 public:
  // The terminal's size, and the terminal row (from 0) that shows model row 0.
  void SetGeometry(int terminal_rows, int terminal_columns, int origin_row);
  int origin_row() const { return origin_; }
  // Everything drawn is sent again on the next render (after a resize, or
  // when the terminal may have been drawn on by someone else). Once a clear
  // has given the whole terminal to the model, the next render clears it all
  // first, so that nothing the terminal's reflow left behind remains.
  void Invalidate();
  // The terminal's cursor and colours are unknown (something else wrote to it).
  void ForgetCursorAndPen();

  // No colour at all (NO_COLOR): each cell in its look, normal, bold or
  // reverse, and the highlighted entry apart from the others.
  void set_without_colour(bool without) { without_colour_ = without; }
  // A terminal whose charset is 7-bit (a locale that is not UTF-8): no byte
  // from 80h up is sent; box lines go through the VT100 line-drawing set,
  // other glyphs as their nearest ASCII character.
  void set_seven_bit(bool seven_bit) { seven_bit_ = seven_bit; }
  bool seven_bit() const { return seven_bit_; }
  // Whether the terminal erases in the pen's colours (background colour
  // erase); where it does not (GNU screen by default), every cell of a
  // clear is written as a blank in its colours.
  void set_erase_fills_colour(bool fills) { erase_fills_colour_ = fills; }
  // Appends to `out` what brings the terminal from what it shows to `screen`.
  void Render(const Screen& screen, std::string& out);
  // Appends the bytes that hand the terminal back at the end of a run: its
  // own colours, and its cursor shown where the script had hidden it.
  void Finish(const Screen& screen, std::string& out);
  // The bytes that hand the terminal to the shell when the process stops:
  // its colours and cursor, ASCII, and a fresh row below the screen.
  void AppendHandOver(std::string& out) const;
  // From now on the cells the model never drew are drawn too, as blanks in
  // the terminal's own colours (after a stop, when the shell's lines may
  // have moved or covered what the terminal showed there), and everything
  // is sent again on the next render.
  void PaintUndrawnCells() {
    paint_undrawn_ = true;
    Invalidate();
  }
  // Whether the cursor shows is unknown (the shell had the terminal).
  void ForgetCursorVisibility() { cursor_visibility_ = Visibility::kUnknown; }
  // Where the model's cells show since the last render.
  const Layout& layout() const { return map_.layout(); }

 private:
  void RenderClear(uint8_t attribute, std::string& out);
  // A cell's character as the terminal's charset takes it.
  void AppendGlyph(char32_t character, std::string& out);
  // Whether the wide character whose left half is at (row, column) goes out
  // whole: both halves shown side by side, on a terminal that takes UTF-8.
  bool DrawsPair(const Screen& screen, int row, int column) const;
  // Leaves G0 on ASCII, as everything after a frame expects it.
  void EndLineDrawing(std::string& out);
  void RenderScroll(int rows, std::string& out);
  void RenderRegionScroll(const Screen::RegionScroll& region, int count, std::string& out);
  void RenderCells(const Screen& screen, std::string& out);
  void RenderCursor(const Screen& screen, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  // CSI row ; column H for a model place; the parts that are 1 are left out.
  void AppendCursorPosition(int row, int column, std::string& out) const;
  void SetPen(uint8_t attribute, std::string& out);
  // The terminal's own colours (SGR 0).
  void SetDefaultPen(std::string& out);
  // A cell the model never drew, as a blank in the terminal's own colours.
  void RenderUndrawn(int row, int column, std::string& out);
  // The attribute a cell is sent in: its own, or without colour its look.
  uint8_t SentAttribute(const Screen& screen, int row, int column, uint8_t attribute) const;
  void SaveCursorOnce(std::string& out);
  bool Visible(int row, int column) const {
    if (map_.mapped())
      return Screen::OnScreen(row, column) && layout().row[static_cast<std::size_t>(row)] >= 0 &&
             layout().column[static_cast<std::size_t>(column)] >= 0;
    return row + origin_ < rows_ && column < columns_;
  }
  // Clears the whole terminal, in the colours of the screen's last clear
  // when it had one, so that every cell is drawn from the model.
  void RenderWholeTerminal(const Screen& screen, std::string& out);
  void MoveToMapped(int row, int column, std::string& out);

  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  int origin_ = 0;
  ShownCells shown_;
  // The terminal's cursor in model coordinates, or one of these.
  static constexpr int kCursorUnknown = -1;
  static constexpr int kCursorAtFound = -2;  // restored to where it was found, wherever that is
  int cursor_row_ = kCursorUnknown;
  int cursor_column_ = kCursorUnknown;
  // The attribute that SGR has set, or one of these.
  static constexpr int kPenUnknown = -1;
  static constexpr int kPenDefault =
      0x100;  // the terminal's own colours, which no attribute matches
  int pen_ = kPenUnknown;
  // Whether the terminal shows its cursor; unknown at start (a program before
  // this one may have hidden it), so the first show or hide is always sent.
  enum class Visibility { kUnknown, kShown, kHidden } cursor_visibility_ = Visibility::kUnknown;
  bool cursor_saved_ = false;   // the cursor as found was saved before the first drawing
  bool owns_terminal_ = false;  // a clear took the whole terminal
  bool clear_pending_ = false;  // the next render clears the whole terminal first
  bool without_colour_ = false;
  bool seven_bit_ = false;
  bool line_drawing_ = false;  // G0 is the line-drawing set
  bool erase_fills_colour_ = true;
  bool paint_undrawn_ = false;  // cells never drawn are sent as blanks in the terminal's colours
  bool pen_may_be_coloured_ = false;  // an SGR with colours went out since the last reset
  uint8_t clear_attribute_ = 0x07;    // of the last clear
  // A terminal smaller than the screen: the model is mapped onto it.
  DeviceMap map_;
  int terminal_row_ = -1;  // the terminal's cursor while mapped, in its own places
  int terminal_column_ = -1;
};

}  // namespace qlix
