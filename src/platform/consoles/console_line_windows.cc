#include <io.h>
#include <windows.h>

#include "platform/consoles/console_line.h"
#include "vocabulary/deadline.h"

namespace qlix {
namespace {

constexpr int kStepMs = 5;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Whether the console's next input event is a key typed: a key press that
// gives a character, Enter or Esc. Key releases (the Enter that started the
// batch file), focus, mouse and size events never count as typing.
bool IsTyping(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return false;
  WORD key = record.Event.KeyEvent.wVirtualKeyCode;
  return record.Event.KeyEvent.uChar.UnicodeChar != 0 || key == VK_RETURN || key == VK_ESCAPE;
}

// Waits up to `wait_ms` for the first key typed on the console, dropping
// every other event; then the line is read in the console's own line
// input, which waits for its Enter, so the first key stops a countdown.
bool ConsoleTyped(HANDLE handle, int wait_ms) {
  const Deadline deadline = Deadline::After(SteadyNowMs(), wait_ms);
  for (;;) {
    int left = deadline.RemainingMs(SteadyNowMs());
    if (WaitForSingleObject(handle, static_cast<DWORD>(left < 0 ? INFINITE : left)) !=
        WAIT_OBJECT_0)
      return false;
    INPUT_RECORD record;
    DWORD count = 0;
    if (!PeekConsoleInputW(handle, &record, 1, &count) || count == 0)
      return true;  // let the read tell
    if (IsTyping(record)) return true;
    ReadConsoleInputW(handle, &record, 1, &count);  // no key typed: dropped
  }
}

// Whether a line (or the end) may be read now: the console has a key typed,
// a pipe has bytes; for anything else assume so.
bool Ready(HANDLE handle, bool console, int wait_ms) {
  if (console) return ConsoleTyped(handle, wait_ms);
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
};

LineConsole::LineConsole(int input_fd, int output_fd, bool input_is_terminal)
    : input_fd_(input_fd),
      input_is_terminal_(input_is_terminal),
      out_(std::make_unique<OutputBuffer>(output_fd)),
      stdout_(std::make_unique<OutputBuffer>(1)),
      ended_(input_fd < 0),
      saved_input_(std::make_unique<SavedInput>()) {
  // The console in its own line input: echo and line editing, Ctrl-C as always.
  DWORD mode = 0;
  HANDLE input = input_fd < 0 ? INVALID_HANDLE_VALUE : HandleOf(input_fd);
  if (input_is_terminal && GetConsoleMode(input, &mode)) {
    saved_input_->mode = mode;
    if (SetConsoleMode(input, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT))
      saved_input_->changed = true;
  }
}

LineConsole::~LineConsole() = default;

std::string_view LineConsole::LineEnd() const { return "\r\n"; }

LineConsole::Wait LineConsole::WaitAndRead(const Deadline& deadline) {
  HANDLE input = HandleOf(input_fd_);
  int left = deadline.RemainingMs(SteadyNowMs());
  if (!deadline.IsNever() && left == 0) return Wait::kTimedOut;
  if (!Ready(input, input_is_terminal_, deadline.IsNever() ? 100 : left)) return Wait::kMore;
  char chunk[256];
  DWORD got = 0;
  // Ctrl-Z then Enter ends the console's input, as it ends a file.
  if (!ReadFile(input, chunk, sizeof(chunk), &got, nullptr) || got == 0 ||
      (input_is_terminal_ && chunk[0] == '\x1a')) {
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
