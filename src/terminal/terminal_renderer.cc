#include "terminal/terminal_renderer.h"

#include <algorithm>
#include <vector>

#include "terminal/line_drawing.h"
#include "terminal/terminal_sequences.h"
#include "vocabulary/code_page.h"
#include "vocabulary/text.h"

namespace qlix {
namespace {

using terminal::kAsciiSet;
using terminal::kCsi;
using terminal::kHideCursor;
using terminal::kHomeAndClear;
using terminal::kLineDrawingSet;
using terminal::kResetPen;
using terminal::kResetScrollRegion;
using terminal::kRestoreCursor;
using terminal::kSaveCursor;
using terminal::kShowCursor;

void AppendNumber(int value, std::string& out) {
  AppendDecimal(static_cast<uint64_t>(value < 0 ? 0 : value), out);
}

}  // namespace

void TerminalRenderer::SetGeometry(int terminal_rows, int terminal_columns, int origin_row) {
  rows_ = terminal_rows;
  columns_ = terminal_columns;
  origin_ = origin_row;
}

void TerminalRenderer::Invalidate() {
  shown_.Forget();
  ForgetCursorAndPen();
  if (owns_terminal_) clear_pending_ = true;
}

void TerminalRenderer::ForgetCursorAndPen() {
  cursor_row_ = cursor_column_ = kCursorUnknown;
  terminal_row_ = terminal_column_ = -1;
  pen_ = kPenUnknown;
}

void TerminalRenderer::Render(const Screen& screen, std::string& out) {
  shown_.TakeHighlight(screen.highlight);
  DeviceMapping mapping = map_.Update(screen, rows_, columns_, origin_, clear_pending_);
  if (mapping.fitted) {
    if (mapping.redraw_whole) RenderWholeTerminal(screen, out);
    RenderCells(screen, out);
    EndLineDrawing(out);
    RenderCursor(screen, out);
    return;
  }
  const ScreenChanges& changes = mapping.changes;
  if (changes.cleared) {
    RenderClear(screen.clear_attribute, out);
  } else if (clear_pending_) {
    RenderClear(clear_attribute_, out);
  }
  if (changes.scrolled > 0) RenderScroll(changes.scrolled, out);
  if (changes.region_moved != 0)
    RenderRegionScroll(screen.region_scroll, changes.region_moved, out);
  RenderCells(screen, out);
  EndLineDrawing(out);
  RenderCursor(screen, out);
}

void TerminalRenderer::Finish(const Screen& screen, std::string& out) {
  // The pen may be unknown after text through standard output (a run-time
  // error's message): it may still be coloured, so it is reset then too.
  if (pen_ != kPenDefault && (pen_ != kPenUnknown || pen_may_be_coloured_)) {
    out.append(kResetPen);
    pen_ = kPenDefault;
    pen_may_be_coloured_ = false;
  }
  if (screen.cursor_visibility_asked && cursor_visibility_ != Visibility::kShown) {
    out.append(kShowCursor);
    cursor_visibility_ = Visibility::kShown;
  }
}

void TerminalRenderer::AppendHandOver(std::string& out) const {
  out.append(kResetPen).append(kShowCursor);
  if (seven_bit_) out.append(kAsciiSet);
  // The screen's last row on the terminal, counted from 1.
  int last = map_.mapped() ? rows_ : std::min(origin_ + kScreenRows, rows_);
  out.append(kCsi);
  AppendNumber(last < 1 ? 1 : last, out);
  out.append("H\r\n");
}

void TerminalRenderer::AppendGlyph(char32_t character, std::string& out) {
  if (character >= 0x20 && character < 0x7F && !line_drawing_) {
    out.push_back(static_cast<char>(character));
    return;
  }
  if (!seven_bit_) {
    char encoded[4];
    if (character == 0) character = ' ';
    out.append(encoded, EncodeUtf8(character, encoded));
    return;
  }
  char line = DecLineDrawing(character);
  if ((line != 0) != line_drawing_) {
    out.append(line ? kLineDrawingSet : kAsciiSet);
    line_drawing_ = line != 0;
  }
  out.push_back(line ? line : AsciiOf(character));
}

void TerminalRenderer::EndLineDrawing(std::string& out) {
  if (!line_drawing_) return;
  out.append(kAsciiSet);
  line_drawing_ = false;
}

void TerminalRenderer::RenderClear(uint8_t attribute, std::string& out) {
  // A clear takes the whole terminal and puts the model back at its top.
  const uint8_t sent = without_colour_ ? LookWithoutColour(attribute) : attribute;
  SetPen(sent, out);
  out.append(kHomeAndClear);
  owns_terminal_ = true;
  clear_pending_ = false;
  clear_attribute_ = attribute;
  origin_ = 0;
  cursor_row_ = cursor_column_ = 0;
  cursor_saved_ = true;  // nothing to go back to after a clear
  // A terminal that erases in its own colours shows blanks that may not
  // look like the model's: each cell is then drawn. Without colour a normal
  // look is what such an erase shows anyway.
  if (erase_fills_colour_ || (without_colour_ && sent == kLookNormal)) {
    shown_.Clear(sent);
  } else {
    shown_.Forget();
  }
}

namespace {

// DECSTBM: the terminal's rows `top` to `bottom` (from 0) scroll alone.
void AppendScrollRegion(int top, int bottom, std::string& out) {
  out.append(kCsi);
  AppendNumber(top + 1, out);
  out.push_back(';');
  AppendNumber(bottom + 1, out);
  out.push_back('r');
}

// The cursor to the first column of terminal row `row` (from 0).
void AppendRowHome(int row, std::string& out) {
  out.append(kCsi);
  AppendNumber(row + 1, out);
  out.push_back('H');
}

}  // namespace

void TerminalRenderer::RenderScroll(int count, std::string& out) {
  // The terminal scrolls the model's rows itself, so that cells Qlix never
  // drew move with them. A scroll region keeps rows outside the model still.
  int top = origin_;
  int bottom = origin_ + kScreenRows - 1;
  if (bottom >= rows_) bottom = rows_ - 1;
  if (top > bottom) return;
  bool region = top != 0 || bottom != rows_ - 1;
  if (region) AppendScrollRegion(top, bottom, out);
  AppendRowHome(bottom, out);
  for (int i = 0; i < count; ++i) out.push_back('\n');
  if (region) out.append(kResetScrollRegion);
  ForgetCursorAndPen();
  // The new rows are blank in whatever colours the terminal uses: unknown.
  shown_.Scroll(count, bottom - top + 1);
}

void TerminalRenderer::RenderRegionScroll(const Screen::RegionScroll& region, int count,
                                          std::string& out) {
  // The rows of a full-width list window move in a scroll region of their
  // own: a row's worth of bytes instead of the window's cells.
  int top = origin_ + region.first_row, bottom = origin_ + region.last_row;
  if (bottom >= rows_ || top > bottom || columns_ < kScreenColumns) return;
  AppendScrollRegion(top, bottom, out);
  AppendRowHome(count > 0 ? bottom : top, out);
  for (int i = 0; i < (count > 0 ? count : -count); ++i) {
    if (count > 0)
      out.push_back('\n');
    else
      out.append(terminal::kReverseIndex);
  }
  out.append(kResetScrollRegion);
  ForgetCursorAndPen();
  shown_.ScrollRows(region.first_row, region.last_row, count);
}

bool TerminalRenderer::DrawsPair(const Screen& screen, int row, int column) const {
  if (seven_bit_ || !screen.HoldsPair(row, column) || !Visible(row, column) ||
      !Visible(row, column + 1))
    return false;
  // Fitted, the two halves must still stand side by side.
  return !map_.mapped() || layout().column[static_cast<std::size_t>(column) + 1] ==
                               layout().column[static_cast<std::size_t>(column)] + 1;
}

void TerminalRenderer::RenderCells(const Screen& screen, std::string& out) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& model = screen.At(row, column);
      Cell cell{model.character, SentAttribute(screen, row, column, model.attribute), model.drawn,
                model.half};
      if (!Visible(row, column)) continue;
      if (!cell.drawn) {
        if (paint_undrawn_ && !map_.mapped()) RenderUndrawn(row, column, out);
        continue;
      }
      // A wide character goes out once, from its left half, in that half's
      // colours. A half cut from its other half by a narrow terminal's
      // column window shows as a blank; on a 7-bit terminal each half is '?'.
      if (model.half == CellHalf::kRight && column > 0 && DrawsPair(screen, row, column - 1))
        continue;
      const bool pair = model.half == CellHalf::kLeft && DrawsPair(screen, row, column);
      Cell right = cell;
      right.half = CellHalf::kRight;
      if (shown_.Shows(row, column, cell) && (!pair || shown_.Shows(row, column + 1, right)))
        continue;
      SaveCursorOnce(out);
      MoveTo(row, column, out);
      SetPen(cell.attribute, out);
      AppendGlyph(pair || model.half == CellHalf::kWhole ? cell.character
                  : seven_bit_                           ? U'?'
                                                         : U' ',
                  out);
      shown_.Record(row, column, cell);
      if (pair) shown_.Record(row, column + 1, right);
      const int width = pair ? 2 : 1;
      if (map_.mapped()) {
        terminal_column_ += width;
        if (terminal_column_ >= columns_) terminal_row_ = terminal_column_ = -1;
        cursor_row_ = cursor_column_ = kCursorUnknown;
        column += width - 1;
        continue;
      }
      // After the last column the terminal's cursor is in a pending-wrap
      // state that terminals treat differently: forget it.
      cursor_column_ += width;
      if (cursor_column_ >= columns_) cursor_row_ = cursor_column_ = kCursorUnknown;
      column += width - 1;
    }
  }
}

void TerminalRenderer::RenderUndrawn(int row, int column, std::string& out) {
  Cell blank{' ', 0x07, false};
  if (shown_.Shows(row, column, blank)) return;
  SaveCursorOnce(out);
  MoveTo(row, column, out);
  SetDefaultPen(out);
  AppendGlyph(' ', out);
  shown_.Record(row, column, blank);
  cursor_column_ += 1;
  if (cursor_column_ >= columns_) cursor_row_ = cursor_column_ = kCursorUnknown;
}

void TerminalRenderer::RenderCursor(const Screen& screen, std::string& out) {
  // Nothing is sent about the cursor until the script or the menu asks.
  Visibility wanted = screen.cursor_visible ? Visibility::kShown : Visibility::kHidden;
  if (screen.cursor_visibility_asked && wanted != cursor_visibility_) {
    out.append(screen.cursor_visible ? kShowCursor : kHideCursor);
    cursor_visibility_ = wanted;
  }
  if (!screen.cursor_known) {
    if (map_.mapped()) return;  // the terminal was cleared: no place found before is kept
    // Only drawing moved the cursor: put it back where it was found.
    if (cursor_saved_ && cursor_row_ != kCursorAtFound) {
      out.append(kRestoreCursor);
      cursor_row_ = cursor_column_ = kCursorAtFound;
      pen_ = kPenUnknown;            // restoring the cursor restores the colours too,
      pen_may_be_coloured_ = false;  // those saved before the first drawing
    }
    return;
  }
  if (Visible(screen.cursor_row, screen.cursor_column) && screen.cursor_row < kScreenRows &&
      screen.cursor_column < kScreenColumns)
    MoveTo(screen.cursor_row, screen.cursor_column, out);
}

void TerminalRenderer::SaveCursorOnce(std::string& out) {
  if (cursor_saved_) return;
  out.append(kSaveCursor);
  cursor_saved_ = true;
}

void TerminalRenderer::MoveTo(int row, int column, std::string& out) {
  if (map_.mapped()) return MoveToMapped(row, column, out);
  if (row == cursor_row_ && column == cursor_column_) return;
  if (row == cursor_row_ && cursor_column_ >= 0) {
    if (column == 0) {
      out.push_back('\r');
    } else if (column > cursor_column_) {
      // Rewriting up to three unchanged cells is shorter than a move.
      int gap = column - cursor_column_;
      bool rewrite = gap <= 3;
      for (int c = cursor_column_; rewrite && c < column; ++c) {
        const ShownCells::Shown& s = shown_.At(row, c);
        rewrite = s.known && s.attribute == pen_ && s.half == CellHalf::kWhole &&
                  ((s.character >= 0x20 && s.character < 0x7F) ||
                   (!seven_bit_ && IsControlGlyph(s.character)));
      }
      if (rewrite) {
        for (int c = cursor_column_; c < column; ++c) AppendGlyph(shown_.At(row, c).character, out);
      } else {
        out.append(kCsi);
        if (gap > 1) AppendNumber(gap, out);
        out.push_back('C');
      }
    } else {
      AppendCursorPosition(row, column, out);
    }
  } else if (column == 0 && row == cursor_row_ + 1 && cursor_row_ >= 0) {
    out.append("\r\n");
  } else {
    AppendCursorPosition(row, column, out);
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

void TerminalRenderer::AppendCursorPosition(int row, int column, std::string& out) const {
  out.append(kCsi);
  if (origin_ + row > 0 || column > 0) AppendNumber(origin_ + row + 1, out);
  if (column > 0) {
    out.push_back(';');
    AppendNumber(column + 1, out);
  }
  out.push_back('H');
}

uint8_t TerminalRenderer::SentAttribute(const Screen& screen, int row, int column,
                                        uint8_t attribute) const {
  return without_colour_ ? LookOfCell(attribute, screen, row, column) : attribute;
}

void TerminalRenderer::SetDefaultPen(std::string& out) {
  if (pen_ == kPenDefault) return;
  out.append(kResetPen);
  pen_ = kPenDefault;
  pen_may_be_coloured_ = false;
}

void TerminalRenderer::SetPen(uint8_t attribute, std::string& out) {
  if (pen_ == attribute) return;
  pen_may_be_coloured_ = true;
  if (without_colour_) {  // `attribute` is a look here
    terminal::AppendLookSgr(attribute, out);
    pen_ = attribute;
    return;
  }
  int foreground = Foreground(attribute), background = Background(attribute);
  bool blink = Blinks(attribute);
  if (pen_ == kPenUnknown || pen_ == kPenDefault) {
    terminal::AppendFullSgr(attribute, out);
  } else {
    out.append(kCsi);
    bool first = true;
    auto param = [&](int code) {
      if (!first) out.push_back(';');
      AppendNumber(code, out);
      first = false;
    };
    uint8_t pen = static_cast<uint8_t>(pen_);
    if (Foreground(pen) != foreground) param(SgrForeground(foreground));
    if (Background(pen) != background) param(SgrBackground(background));
    if (Blinks(pen) != blink) param(blink ? 5 : 25);
    out.push_back('m');
  }
  pen_ = attribute;
}

// --- A terminal smaller than the screen ---------------------------------

void TerminalRenderer::RenderWholeTerminal(const Screen& screen, std::string& out) {
  if (screen.clears > 0) {
    SetPen(without_colour_ ? LookWithoutColour(screen.clear_attribute) : screen.clear_attribute,
           out);
  } else {
    SetDefaultPen(out);
  }
  out.append(kHomeAndClear);
  shown_.Forget();
  owns_terminal_ = true;
  clear_pending_ = false;
  cursor_saved_ = true;  // nothing to go back to: the terminal is the model's now
  cursor_row_ = cursor_column_ = kCursorUnknown;
  terminal_row_ = terminal_column_ = 0;
}

void TerminalRenderer::MoveToMapped(int row, int column, std::string& out) {
  int r = map_.layout().row[static_cast<std::size_t>(row)];
  int c = map_.layout().column[static_cast<std::size_t>(column)];
  if (r == terminal_row_ && c == terminal_column_) return;
  out.append(kCsi);
  if (r > 0 || c > 0) AppendNumber(r + 1, out);
  if (c > 0) {
    out.push_back(';');
    AppendNumber(c + 1, out);
  }
  out.push_back('H');
  terminal_row_ = r;
  terminal_column_ = c;
}

}  // namespace qlix
