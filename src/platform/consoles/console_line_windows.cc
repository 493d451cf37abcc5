#include <io.h>
#include <windows.h>

#include "platform/consoles/console_line.h"
#include "platform/system/wide_text_windows.h"
#include "vocabulary/deadline.h"

namespace qlix {
namespace {

constexpr int kStepMs = 5;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// The bytes a terminal sends for a key the console gives as an event, so
// that the line mode's own editing reads the console as it reads a
// terminal; a key that sends nothing (a Shift, an F key) gives none.
void AppendKey(const KEY_EVENT_RECORD& key, wchar_t& high_surrogate, std::string& bytes) {
  switch (key.wVirtualKeyCode) {
    case VK_UP: bytes += "\x1b[A"; return;
    case VK_DOWN: bytes += "\x1b[B"; return;
    case VK_RIGHT: bytes += "\x1b[C"; return;
    case VK_LEFT: bytes += "\x1b[D"; return;
    case VK_HOME: bytes += "\x1b[H"; return;
    case VK_END: bytes += "\x1b[F"; return;
    case VK_DELETE: bytes += "\x1b[3~"; return;
    case VK_ESCAPE: bytes += "\x1b"; return;
    case VK_RETURN: bytes += "\r"; return;
    case VK_BACK: bytes += "\x7f"; return;
    default: break;
  }
  wchar_t c = key.uChar.UnicodeChar;
  const bool ctrl = key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
  if (c == 0 && ctrl && key.wVirtualKeyCode >= 'A' && key.wVirtualKeyCode <= 'Z')
    c = static_cast<wchar_t>(key.wVirtualKeyCode - 'A' + 1);  // a control key: Ctrl-Z ends
  if (c == 0) return;
  if (c >= 0xD800 && c < 0xDC00) {  // the first half of a character beyond the BMP
    high_surrogate = c;
    return;
  }
  wchar_t pair[2] = {high_surrogate, c};
  bool whole = c >= 0xDC00 && c < 0xE000 && high_surrogate != 0;
  high_surrogate = 0;
  bytes += Utf8FromWide(whole ? std::wstring_view(pair, 2) : std::wstring_view(&c, 1));
}

// Whether a line (or the end) may be read now: the console has a key typed,
// a pipe has bytes; for anything else assume so.
bool Ready(HANDLE handle, int wait_ms) {
  if (GetFileType(handle) != FILE_TYPE_PIPE) return true;
  DWORD available = 0;
  if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) return true;  // ended
  if (available > 0) return true;
  Sleep(static_cast<DWORD>(wait_ms < kStepMs ? wait_ms : kStepMs));
  return false;
}

}  // namespace

// The console's input mode as found, when the line mode changed it.
struct LineConsole::SavedInput {
  DWORD mode = 0;
  bool changed = false;
  wchar_t high_surrogate = 0;  // of a character typed in two events
};

LineConsole::LineConsole(int input_fd, int output_fd, bool input_is_terminal)
    : input_fd_(input_fd),
      input_is_terminal_(input_is_terminal),
      out_(std::make_unique<OutputBuffer>(output_fd)),
      stdout_(std::make_unique<OutputBuffer>(1)),
      ended_(input_fd < 0),
      saved_input_(std::make_unique<SavedInput>()) {
  // The console's keys one at a time, edited and echoed here as on a
  // terminal (Backspace, Ctrl-Z on an empty line ends the input, as the
  // console's line input did), Ctrl-C as always.
  DWORD mode = 0;
  HANDLE input = input_fd < 0 ? INVALID_HANDLE_VALUE : HandleOf(input_fd);
  if (input_is_terminal && GetConsoleMode(input, &mode)) {
    saved_input_->mode = mode;
    if (SetConsoleMode(input, ENABLE_PROCESSED_INPUT)) {
      saved_input_->changed = true;
      own_editing_ = echo_ = true;
      LineEditingKeys keys;
      keys.end = 0x1A;  // Ctrl-Z, as the console's own line input has it
      editor_ = LineEditor(keys);
    }
  }
}

LineConsole::~LineConsole() = default;

std::string_view LineConsole::LineEnd() const { return "\r\n"; }

LineConsole::Wait LineConsole::WaitAndRead(const Deadline& deadline) {
  HANDLE input = HandleOf(input_fd_);
  int left = deadline.RemainingMs(SteadyNowMs());
  if (!deadline.IsNever() && left == 0) return Wait::kTimedOut;
  if (own_editing_) {  // the console's key events
    if (WaitForSingleObject(input, deadline.IsNever() ? INFINITE : static_cast<DWORD>(left)) !=
        WAIT_OBJECT_0)
      return Wait::kMore;  // the deadline is looked at again
    INPUT_RECORD records[32];
    DWORD count = 0;
    if (!ReadConsoleInputW(input, records, 32, &count)) {
      ended_ = true;
      return Wait::kMore;
    }
    for (DWORD i = 0; i < count; ++i) {
      if (records[i].EventType != KEY_EVENT || !records[i].Event.KeyEvent.bKeyDown) continue;
      for (WORD n = 0; n < records[i].Event.KeyEvent.wRepeatCount; ++n)
        AppendKey(records[i].Event.KeyEvent, saved_input_->high_surrogate, received_);
    }
    return Wait::kMore;
  }
  if (!Ready(input, deadline.IsNever() ? 100 : left)) return Wait::kMore;
  char chunk[256];
  DWORD got = 0;
  if (!ReadFile(input, chunk, sizeof(chunk), &got, nullptr) || got == 0) {
    ended_ = true;
  } else {
    received_.append(chunk, got);
  }
  return Wait::kMore;
}

void LineConsole::DropTypedInput() {
  if (input_is_terminal_) FlushConsoleInputBuffer(HandleOf(input_fd_));
}

void LineConsole::RestoreInput() {
  if (saved_input_->changed) SetConsoleMode(HandleOf(input_fd_), saved_input_->mode);
}

}  // namespace qlix
