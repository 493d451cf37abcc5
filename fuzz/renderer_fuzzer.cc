// Runs the interpreter with its screen shown through the terminal renderer,
// and feeds every byte the renderer sends to a real terminal emulator
// (libvterm). Each byte must belong to a sequence of the catalogue or to a
// glyph, and after every update each drawn cell on the emulated terminal
// must equal the model at its mapped place (on a terminal smaller than the
// screen), in its colours or, without colour, in its look. The first byte
// picks the terminal's size and the model's origin on it; then come two
// bytes of script length (the top bit of the first asks for no colour), the
// script and the key stream; the next bit asks for a 7-bit terminal.
#include <vterm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invocation/run.h"
#include "support/memory_console.h"
#include "support/memory_source.h"
#include "terminal/key_decoder.h"
#include "terminal/line_drawing.h"
#include "terminal/terminal_renderer.h"
#include "vocabulary/code_page.h"

namespace {

// The run's terminal takes 7-bit bytes only: box lines come through the
// line-drawing set, other glyphs as ASCII.
bool g_seven_bit = false;

// What the emulator shows for a model character on a 7-bit terminal.
char32_t SevenBitGlyph(char32_t character) {
  switch (qlix::DecLineDrawing(character)) {
    case 'a': return U'\u2592';
    case 'j': return U'\u2518';
    case 'k': return U'\u2510';
    case 'l': return U'\u250C';
    case 'm': return U'\u2514';
    case 'n': return U'\u253C';
    case 'q': return U'\u2500';
    case 't': return U'\u251C';
    case 'u': return U'\u2524';
    case 'v': return U'\u2534';
    case 'w': return U'\u252C';
    case 'x': return U'\u2502';
    default: return static_cast<unsigned char>(qlix::AsciiOf(character));
  }
}

// A character a cell may hold: no control character.
bool IsGlyph(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

// Length of the sequence or glyph at the start of `out`, or 0 when it is
// none that the renderer may send.
std::size_t KnownUnit(std::string_view out) {
  unsigned char c = static_cast<unsigned char>(out[0]);
  if (c == '\r' || c == '\n') return 1;
  if (c == 0x1B) {
    if (out.size() >= 2 && (out[1] == '7' || out[1] == '8')) return 2;
    if (out.size() >= 3 && out[1] == '(' && (out[2] == '0' || out[2] == 'B')) return 3;
    if (out.size() < 3 || out[1] != '[') return 0;
    std::size_t i = 2;
    bool private_mode = out[i] == '?';
    if (private_mode) ++i;
    while (i < out.size() && ((out[i] >= '0' && out[i] <= '9') || out[i] == ';')) ++i;
    if (i == out.size()) return 0;
    std::string_view parameters = out.substr(2, i - 2);
    switch (out[i]) {
      case 'h':
      case 'l': return private_mode && parameters == "?25" ? i + 1 : 0;
      case 'J': return !private_mode && parameters == "2" ? i + 1 : 0;
      case 'H':
      case 'C':
      case 'r':
      case 'm': return private_mode ? 0 : i + 1;
      default: return 0;
    }
  }
  if (g_seven_bit) return c >= 0x20 && c < 0x7F ? 1 : 0;
  char32_t code_point = 0;
  int n = qlix::DecodeUtf8(out, code_point);
  return n > 0 && IsGlyph(code_point) ? static_cast<std::size_t>(n) : 0;
}

int PaletteIndex(const VTermColor& colour) {
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

// The in-memory console, with each update rendered onto the emulator.
class EmulatedConsole : public qlix::MemoryConsole {
 public:
  EmulatedConsole(int rows, int columns, int origin, bool without_colour)
      : rows_(rows), columns_(columns), without_colour_(without_colour) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    renderer_.SetGeometry(rows, columns, origin);
    renderer_.set_without_colour(without_colour);
    renderer_.set_seven_bit(g_seven_bit);
  }
  ~EmulatedConsole() override { vterm_free(vt_); }

  void Show(const qlix::Screen& screen) override {
    MemoryConsole::Show(screen);
    highlight_ = screen.highlight;
    std::string out;
    renderer_.Render(screen, out);
    for (std::string_view rest = out; !rest.empty();) {
      std::size_t n = KnownUnit(rest);
      if (n == 0) __builtin_trap();  // a byte outside the catalogue and the glyphs
      rest.remove_prefix(n);
    }
    vterm_input_write(vt_, out.data(), out.size());
    Compare(screen);
  }

 private:
  // Where a model cell shows on the terminal, or false.
  bool Place(int row, int column, int& terminal_row, int& terminal_column) const {
    const qlix::Layout& layout = renderer_.layout();
    if (layout.identity) {
      terminal_row = renderer_.origin_row() + row;
      terminal_column = column;
    } else {
      terminal_row = layout.row[static_cast<std::size_t>(row)];
      terminal_column = layout.column[static_cast<std::size_t>(column)];
    }
    return terminal_row >= 0 && terminal_row < rows_ && terminal_column >= 0 &&
           terminal_column < columns_;
  }

  // Whether the wide character whose left half is at (row, column) shows whole.
  bool ShowsWhole(const qlix::Screen& screen, int row, int column) const {
    if (g_seven_bit || column + 1 >= qlix::kScreenColumns) return false;
    const qlix::Cell& left = screen.At(row, column);
    const qlix::Cell& right = screen.At(row, column + 1);
    int r1, c1, r2, c2;
    return left.half == qlix::CellHalf::kLeft && right.half == qlix::CellHalf::kRight &&
           left.character == right.character && right.drawn && Place(row, column, r1, c1) &&
           Place(row, column + 1, r2, c2) && r1 == r2 && c2 == c1 + 1;
  }

  void Compare(const qlix::Screen& screen) {
    int r, c;
    // In a menu the highlighted entry's first cell is always on the
    // terminal; elsewhere the cursor is.
    if (highlight_.row >= 0 && highlight_.length > 0 &&
        qlix::Screen::OnScreen(highlight_.row, highlight_.column)) {
      if (!Place(highlight_.row, highlight_.column, r, c)) __builtin_trap();
    } else if (screen.cursor_known &&
               qlix::Screen::OnScreen(screen.cursor_row, screen.cursor_column) &&
               !Place(screen.cursor_row, screen.cursor_column, r, c)) {
      __builtin_trap();
    }
    for (int row = 0; row < qlix::kScreenRows; ++row) {
      for (int column = 0; column < qlix::kScreenColumns; ++column) {
        const qlix::Cell& cell = screen.At(row, column);
        int terminal_row, terminal_column;
        if (!cell.drawn || !Place(row, column, terminal_row, terminal_column)) continue;
        VTermScreenCell shown;
        vterm_screen_get_cell(screen_, VTermPos{terminal_row, terminal_column}, &shown);
        // A wide character shows whole from its left half when both halves
        // stand side by side; the emulator's next cell is then its second.
        if (cell.half == qlix::CellHalf::kRight && column > 0 &&
            ShowsWhole(screen, row, column - 1))
          continue;
        bool whole = cell.half == qlix::CellHalf::kWhole ||
                     (cell.half == qlix::CellHalf::kLeft && ShowsWhole(screen, row, column));
        char32_t glyph = !whole && g_seven_bit                   ? U'?'
                         : !whole                                ? U' '
                         : g_seven_bit && cell.character >= 0x80 ? SevenBitGlyph(cell.character)
                                                                 : cell.character;
        if (whole && cell.half == qlix::CellHalf::kLeft && shown.width != 2) __builtin_trap();
        char32_t got = shown.chars[0] == 0 ? U' ' : shown.chars[0];
        if (got != glyph && !(glyph == u'\u00A0' && got == U' ')) __builtin_trap();
        if (without_colour_) {
          uint8_t look = qlix::LookOfCell(cell.attribute, screen, row, column);
          uint8_t face = look & ~qlix::kLookBlink;
          if (PaletteIndex(shown.fg) != -1 || PaletteIndex(shown.bg) != -1) __builtin_trap();
          bool reverse = face == qlix::kLookReverse || face == qlix::kLookReverseBold;
          bool bold = face == qlix::kLookBold || face == qlix::kLookReverseBold;
          if ((shown.attrs.reverse != 0) != reverse) __builtin_trap();
          if ((shown.attrs.bold != 0) != bold) __builtin_trap();
          if ((shown.attrs.blink != 0) != ((look & qlix::kLookBlink) != 0)) __builtin_trap();
          continue;
        }
        int foreground = (cell.attribute & 8) + qlix::kPcToAnsiColour[cell.attribute & 7];
        int background = qlix::kPcToAnsiColour[(cell.attribute >> 4) & 7];
        if (PaletteIndex(shown.fg) != foreground || PaletteIndex(shown.bg) != background)
          __builtin_trap();
        if ((shown.attrs.blink != 0) != ((cell.attribute & 0x80) != 0)) __builtin_trap();
      }
    }
  }

  int rows_;
  int columns_;
  bool without_colour_;
  qlix::Highlight highlight_;
  VTerm* vt_;
  VTermScreen* screen_;
  qlix::TerminalRenderer renderer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // Taller terminals with the model at an origin, or fewer rows, fewer
  // columns, or both.
  int kind = data[0] & 3, n = data[0] >> 2;
  int rows = kind == 0 ? qlix::kScreenRows + n % 16 : kind == 2 ? qlix::kScreenRows : 3 + n % 22;
  int columns = kind < 2 ? qlix::kScreenColumns : 10 + (n * 7) % 70;
  int origin = kind == 0 ? (n / 16) % (rows - qlix::kScreenRows + 1) : 0;
  bool without_colour = (data[1] & 0x80) != 0;
  g_seven_bit = (data[1] & 0x40) != 0;
  std::size_t script_length = (data[1] | data[2] << 8) % (size - 2);
  std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  std::string_view script = rest.substr(0, script_length);
  std::string_view keys = rest.substr(script_length);

  EmulatedConsole console(rows, columns, origin, without_colour);
  console.found_cursor = {static_cast<uint8_t>(data[1] % 25), static_cast<uint8_t>(data[2] % 80)};
  while (!keys.empty()) {
    qlix::DecodedKey d = qlix::DecodeKey(keys, {true, true});
    if (d.status == qlix::DecodeStatus::kKey) console.keys.push_back(d.key);
    keys.remove_prefix(d.consumed);
  }
  qlix::RunState services(console);
  qlix::testing::MemorySource source(std::string(script), std::max<std::size_t>(script.size(), 1));
  qlix::RunScript(source, services);
  return 0;
}
