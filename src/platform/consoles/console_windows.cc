#include "platform/consoles/console_windows.h"

#include "vocabulary/code_page.h"
#include "vocabulary/colours.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// The console's input mode as the program found it. The Ctrl-C handler runs
// on a thread of its own and can reach only static state.
HANDLE g_input = INVALID_HANDLE_VALUE;
DWORD g_saved_input_mode = 0;
volatile LONG g_mode_changed = 0;

void RestoreInputMode() {
  if (InterlockedExchange(&g_mode_changed, 0)) SetConsoleMode(g_input, g_saved_input_mode);
}

// Ctrl-C and Ctrl-Break end the program as they always do, with the input
// mode put back first.
BOOL WINAPI OnControlEvent(DWORD) {
  RestoreInputMode();
  return FALSE;
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::Open(bool without_colour,
                                                     const CodePageTable& code_page) {
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE output =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE ||
      !GetConsoleMode(input, &mode) || !GetConsoleScreenBufferInfo(output, &info)) {
    if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    return nullptr;
  }
  g_input = input;
  g_saved_input_mode = mode;
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
  // No echo and no line editing; Ctrl-C keeps its effect; resizes are reported.
  if (SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT))
    InterlockedExchange(&g_mode_changed, 1);
  auto console = std::unique_ptr<WindowsConsole>(new WindowsConsole(input, output));
  console->without_colour_ = without_colour;
  console->stdout_.code_page = &code_page;
  return console;
}

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output) : input_(input), output_(output) {
  GetConsoleCursorInfo(output_, &cursor_info_);
  cursor_visible_ = cursor_info_.bVisible;
  ReadWindow();
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(output_, &info);
  // In a window taller than the screen, the screen is the 25 rows that end
  // at the cursor's row, so that what was written before Qlix stays above it.
  top_ = ClampedTop(info.dwCursorPosition.Y - (kScreenRows - 1));
  int row = info.dwCursorPosition.Y - top_;
  int column = info.dwCursorPosition.X - window_.Left;
  found_.row = static_cast<uint8_t>(row < 0 ? 0 : row >= kScreenRows ? kScreenRows - 1 : row);
  found_.column = static_cast<uint8_t>(column < 0                 ? 0
                                       : column >= kScreenColumns ? kScreenColumns - 1
                                                                  : column);
  DWORD mode = 0;
  stdout_is_console_ = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

WindowsConsole::~WindowsConsole() {
  Finish();
  CloseHandle(input_);
  CloseHandle(output_);
}

void WindowsConsole::ReadWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(output_, &info)) window_ = info.srWindow;
  top_ = ClampedTop(top_);
}

SHORT WindowsConsole::ClampedTop(int top) const {
  int lowest = window_.Bottom - (kScreenRows - 1);
  if (top > lowest) top = lowest;
  if (top < window_.Top) top = window_.Top;
  return static_cast<SHORT>(top);
}

void WindowsConsole::Show(const Screen& screen) {
  if (&screen != &shown_screen_) shown_screen_ = screen;
  has_shown_ = true;
  // A window smaller than the screen gets the screen fitted to it, as a
  // small terminal does; whenever the fit changes, the window is drawn anew.
  shown_.TakeHighlight(screen.highlight);
  DeviceMapping mapping = map_.Update(screen, window_.Bottom - window_.Top + 1,
                                      window_.Right - window_.Left + 1, top_ - window_.Top, false);
  const ScreenChanges& changes = mapping.changes;
  if (mapping.fitted) {
    if (mapping.redraw_whole) {
      SHORT top = top_;
      ShowClear(screen.clears > 0 ? screen.clear_attribute : 0x07);  // the screen's clear colour
      if (!changes.cleared) top_ = top;
    }
  } else {
    if (changes.cleared) ShowClear(screen.clear_attribute);
    if (changes.scrolled > 0) ShowScroll(changes.scrolled);
  }
  ShowCells(screen);
  ShowCursor(screen);
}

bool WindowsConsole::Place(int row, int column, COORD& at) const {
  int y, x;
  if (map_.mapped()) {
    const Layout& layout = map_.layout();
    int r = layout.row[static_cast<std::size_t>(row)],
        c = layout.column[static_cast<std::size_t>(column)];
    if (r < 0 || c < 0) return false;
    y = window_.Top + r;
    x = window_.Left + c;
  } else {
    y = top_ + row;
    x = window_.Left + column;
  }
  at = COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)};
  return y <= window_.Bottom && x <= window_.Right;
}

WORD WindowsConsole::ShownAttribute(int row, int column, uint8_t attribute) const {
  if (!without_colour_) return attribute;
  // The console has no blink: bit 7 would be a colour.
  // The console has no bold reverse: the highlight shows reverse alone.
  uint8_t look = LookOfCell(attribute, shown_screen_, row, column) & ~kLookBlink;
  return static_cast<WORD>(look == kLookReverseBold ? kLookReverse : look);
}

void WindowsConsole::ShowClear(uint8_t attribute) {
  // A clear takes the whole visible window.
  int width = window_.Right - window_.Left + 1;
  for (SHORT y = window_.Top; y <= window_.Bottom; ++y) {
    DWORD written;
    COORD at{window_.Left, y};
    FillConsoleOutputCharacterW(output_, L' ', static_cast<DWORD>(width), at, &written);
    FillConsoleOutputAttribute(output_, ShownAttribute(-1, 0, attribute), static_cast<DWORD>(width),
                               at, &written);
  }
  shown_.Clear(attribute);
  top_ = window_.Top;  // a clear puts the screen at the window's top
}

void WindowsConsole::ShowScroll(int rows) {
  // The console scrolls the model's rows itself, so that cells that Qlix
  // never drew move with them.
  SHORT bottom = static_cast<SHORT>(top_ + kScreenRows - 1);
  if (bottom > window_.Bottom) bottom = window_.Bottom;
  SMALL_RECT area{window_.Left, top_, window_.Right, bottom};
  COORD destination{window_.Left, static_cast<SHORT>(top_ - rows)};
  CHAR_INFO fill;
  fill.Char.UnicodeChar = L' ';
  fill.Attributes = 0x07;
  ScrollConsoleScreenBufferW(output_, &area, &area, destination, &fill);
  shown_.Scroll(rows, kScreenRows);
}

bool WindowsConsole::ShowsWhole(const Screen& screen, int row, int left) {
  COORD at, next;
  return screen.HoldsPair(row, left) && screen.At(row, left).character < 0x10000 &&
         Place(row, left, at) && Place(row, left + 1, next) && next.Y == at.Y && next.X == at.X + 1;
}

void WindowsConsole::ShowCells(const Screen& screen) {
  CHAR_INFO run[kScreenColumns];
  for (int row = 0; row < kScreenRows; ++row) {
    int column = 0;
    while (column < kScreenColumns) {
      // A run of cells that differ from what the console shows and stand
      // side by side on it, written in one call.
      COORD start;
      if (!Place(row, column, start)) {
        ++column;
        continue;
      }
      int length = 0;
      for (COORD at; column < kScreenColumns && Place(row, column, at) && at.Y == start.Y &&
                     at.X == start.X + length;
           ++column) {
        const Cell& cell = screen.At(row, column);
        if (!cell.drawn || shown_.Shows(row, column, cell)) break;
        WORD half = 0;
        WCHAR glyph = cell.character < 0x10000 ? static_cast<WCHAR>(cell.character) : L'?';
        if (cell.half != CellHalf::kWhole) {
          // Both halves of a wide character hold it, marked leading and
          // trailing; a half without its other half beside it shows a blank.
          int left = cell.half == CellHalf::kLeft ? column : column - 1;
          if (ShowsWhole(screen, row, left)) {
            half =
                cell.half == CellHalf::kLeft ? COMMON_LVB_LEADING_BYTE : COMMON_LVB_TRAILING_BYTE;
          } else {
            glyph = L' ';
          }
        }
        run[length].Char.UnicodeChar = glyph;
        run[length].Attributes =
            static_cast<WORD>(ShownAttribute(row, column, cell.attribute) | half);
        ++length;
        shown_.Record(row, column, cell);
      }
      if (length == 0) {
        ++column;
        continue;
      }
      COORD size{static_cast<SHORT>(length), 1};
      SMALL_RECT target{start.X, start.Y, static_cast<SHORT>(start.X + length - 1), start.Y};
      WriteConsoleOutputW(output_, run, size, COORD{0, 0}, &target);
    }
  }
}

void WindowsConsole::ShowCursor(const Screen& screen) {
  if (screen.cursor_visibility_asked && screen.cursor_visible != cursor_visible_) {
    CONSOLE_CURSOR_INFO info = cursor_info_;  // the console's own cursor size
    info.bVisible = screen.cursor_visible;
    SetConsoleCursorInfo(output_, &info);
    cursor_visible_ = screen.cursor_visible;
  }
  // Writing cells never moves the console's cursor: until the script places
  // it, it stays where it was found.
  COORD at;
  if (screen.cursor_known && Screen::OnScreen(screen.cursor_row, screen.cursor_column) &&
      Place(screen.cursor_row, screen.cursor_column, at))
    SetConsoleCursorPosition(output_, at);
}

void WindowsConsole::WriteStandardOutput(std::string_view bytes) {
  stdout_.AppendScreenText(bytes);
  stdout_.Flush();
}

void WindowsConsole::Bell() {
  DWORD written;
  WriteConsoleW(output_, L"\a", 1, &written, nullptr);
}

KeyCode WindowsConsole::CodeOfKey(const KEY_EVENT_RECORD& event) {
  // Esc whatever its character: Wine delivers a lone one with none.
  if (event.wVirtualKeyCode == VK_ESCAPE) return key::kEsc;
  if (event.uChar.UnicodeChar != 0) return event.uChar.UnicodeChar;
  switch (event.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS: return 0;  // modifiers alone make no key press
    default: break;
  }
  return event.wVirtualScanCode
             ? static_cast<KeyCode>(key::kExtended | (event.wVirtualScanCode & 0xFF))
             : 0;
}

KeyCode WindowsConsole::ReadKey(int timeout_ms) {
  if (repeats_left_ > 0) {
    --repeats_left_;
    return repeat_key_;
  }
  const Deadline deadline = Deadline::After(NowMs(), timeout_ms);
  while (!ended_) {
    if (!deadline.IsNever() &&
        WaitForSingleObject(input_, static_cast<DWORD>(deadline.RemainingMs(NowMs()))) ==
            WAIT_TIMEOUT)
      return key::kNone;
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, &record, 1, &count) || count == 0) {
      ended_ = true;  // the console went away: no more keys will come
      break;
    }
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT && has_shown_) {
      // Every cell again, fitted to the new size; the clears and scrolls
      // are already on the console.
      ReadWindow();
      shown_.Forget();
      Show(shown_screen_);
      continue;
    }
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    KeyCode key = CodeOfKey(record.Event.KeyEvent);
    // A character beyond U+FFFF comes as two events, one for each half of
    // its UTF-16 pair.
    if (key >= 0xD800 && key < 0xDC00) {
      high_surrogate_ = key;
      continue;
    }
    if (key >= 0xDC00 && key < 0xE000) {
      if (!high_surrogate_) continue;
      key = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (key - 0xDC00);
    }
    high_surrogate_ = 0;
    if (key == 0) continue;
    repeat_key_ = key;
    repeats_left_ =
        record.Event.KeyEvent.wRepeatCount > 1 ? record.Event.KeyEvent.wRepeatCount - 1 : 0;
    return key;
  }
  return key::kEsc;
}

void WindowsConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  // Every end gives the cursor back: a batch file cannot, and cmd.exe would
  // be without one for the rest of its session.
  if (shown_screen_.cursor_visibility_asked && !cursor_visible_) {
    CONSOLE_CURSOR_INFO info = cursor_info_;
    info.bVisible = TRUE;
    SetConsoleCursorInfo(output_, &info);
    cursor_visible_ = true;
  }
  stdout_.Flush();
  RestoreInputMode();
}

}  // namespace qlix
