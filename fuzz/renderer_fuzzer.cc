// Runs the interpreter with its screen shown through the terminal renderer,
// and feeds every byte the renderer sends to a real terminal emulator
// (libvterm). Each byte must belong to a sequence of the catalogue or to a
// glyph, and after every update each drawn cell on the emulated terminal
// must equal the model. The first byte picks the terminal's height and the
// model's origin on it; then come two bytes of script length, the script and
// the key stream.
#include <vterm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invocation/run.h"
#include "platform/console_memory.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_renderer.h"
#include "support/memory_source.h"
#include "vocabulary/code_page.h"

namespace {

bool IsGlyph(char32_t c) {
  for (int b = 0; b < 256; ++b)
    if (qlix::kCp437Glyph[b] == c) return c >= 0x20 && c != 0x7F;
  return false;
}

// Length of the sequence or glyph at the start of `out`, or 0 when it is
// none that the renderer may send.
std::size_t KnownUnit(std::string_view out) {
  unsigned char c = static_cast<unsigned char>(out[0]);
  if (c == '\r' || c == '\n') return 1;
  if (c == 0x1B) {
    if (out.size() >= 2 && (out[1] == '7' || out[1] == '8')) return 2;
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
  EmulatedConsole(int rows, int origin) : rows_(rows) {
    vt_ = vterm_new(rows, qlix::kScreenColumns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    renderer_.SetGeometry(rows, qlix::kScreenColumns, origin);
  }
  ~EmulatedConsole() override { vterm_free(vt_); }

  void Show(const qlix::Screen& screen) override {
    MemoryConsole::Show(screen);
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
  void Compare(const qlix::Screen& screen) {
    int origin = renderer_.origin_row();
    for (int row = 0; row < qlix::kScreenRows && origin + row < rows_; ++row) {
      for (int column = 0; column < qlix::kScreenColumns; ++column) {
        const qlix::Cell& cell = screen.At(row, column);
        if (!cell.drawn) continue;
        VTermScreenCell shown;
        vterm_screen_get_cell(screen_, VTermPos{origin + row, column}, &shown);
        char32_t glyph = qlix::kCp437Glyph[cell.character];
        char32_t got = shown.chars[0] == 0 ? U' ' : shown.chars[0];
        if (got != glyph && !(glyph == u'\u00A0' && got == U' ')) __builtin_trap();
        int foreground = (cell.attribute & 8) + qlix::kPcToAnsiColour[cell.attribute & 7];
        int background = qlix::kPcToAnsiColour[(cell.attribute >> 4) & 7];
        if (PaletteIndex(shown.fg) != foreground || PaletteIndex(shown.bg) != background)
          __builtin_trap();
        if ((shown.attrs.blink != 0) != ((cell.attribute & 0x80) != 0)) __builtin_trap();
      }
    }
  }

  int rows_;
  VTerm* vt_;
  VTermScreen* screen_;
  qlix::TerminalRenderer renderer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  int rows = qlix::kScreenRows + data[0] % 16;
  int origin = (data[0] >> 4) % (rows - qlix::kScreenRows + 1);
  std::size_t script_length = (data[1] | data[2] << 8) % (size - 2);
  std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  std::string_view script = rest.substr(0, script_length);
  std::string_view keys = rest.substr(script_length);

  EmulatedConsole console(rows, origin);
  console.found_cursor = {static_cast<uint8_t>(data[1] % 25), static_cast<uint8_t>(data[2] % 80)};
  while (!keys.empty()) {
    qlix::DecodedKey d = qlix::DecodeKey(keys, {true, true});
    if (d.status == qlix::DecodeStatus::kKey) console.keys.push_back(d.key);
    keys.remove_prefix(d.consumed);
  }
  qlix::Services services(console);
  qlix::testing::MemorySource source(std::string(script), std::max<std::size_t>(script.size(), 1));
  qlix::RunScript(source, services);
  return 0;
}
