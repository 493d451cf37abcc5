#include <io.h>
#include <windows.h>

#include "platform/console_line.h"
#include "terminal/reading_order.h"
#include "vocabulary/deadline.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

constexpr int kStepMs = 5;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Whether a line (or the end) may be read now: the console has input
// events, a pipe has bytes; for anything else assume so.
bool Ready(HANDLE handle, bool console, int wait_ms) {
  if (console) return WaitForSingleObject(handle, static_cast<DWORD>(wait_ms)) == WAIT_OBJECT_0;
  if (GetFileType(handle) != FILE_TYPE_PIPE) return true;
  DWORD available = 0;
  if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) return true;  // ended
  if (available > 0) return true;
  Sleep(static_cast<DWORD>(wait_ms < kStepMs ? wait_ms : kStepMs));
  return false;
}

}  // namespace

LineConsole::LineConsole(int input_fd, int output_fd, bool input_is_terminal)
    : input_fd_(input_fd),
      input_is_terminal_(input_is_terminal),
      out_(std::make_unique<OutputBuffer>(output_fd)),
      stdout_(std::make_unique<OutputBuffer>(1)),
      ended_(input_fd < 0) {
  // The console in its own line input: echo and line editing, Ctrl-C as always.
  DWORD mode = 0;
  HANDLE input = input_fd < 0 ? INVALID_HANDLE_VALUE : HandleOf(input_fd);
  if (input_is_terminal && GetConsoleMode(input, &mode)) {
    saved_input_mode_ = mode;
    if (SetConsoleMode(input, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT))
      input_mode_changed_ = true;
  }
}

void LineConsole::WriteLine(std::string_view text, bool end_line) {
  out_->AppendCp437Text(text);
  if (end_line) out_->Append("\r\n");
  out_->Flush();
}

LineAnswer LineConsole::ReadLine(int timeout_ms) {
  asked_ = true;
  out_->Flush();
  const Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  HANDLE input = ended_ ? INVALID_HANDLE_VALUE : HandleOf(input_fd_);
  for (;;) {
    std::string line;
    if (TakeLine(line)) return {LineAnswer::Status::kLine, line};
    if (ended_) {
      if (received_.empty()) return {};
      line.swap(received_);
      return {LineAnswer::Status::kLine, line};
    }
    int left = deadline.RemainingMs(SteadyNowMs());
    if (!deadline.IsNever() && left == 0) {
      // What was half typed goes, so that it never reaches cmd.exe.
      if (input_is_terminal_) FlushConsoleInputBuffer(input);
      received_.clear();
      return {LineAnswer::Status::kTimedOut, {}};
    }
    if (!Ready(input, input_is_terminal_, deadline.IsNever() ? 100 : left)) continue;
    char chunk[256];
    DWORD got = 0;
    if (!ReadFile(input, chunk, sizeof(chunk), &got, nullptr) || got == 0) {
      ended_ = true;
      continue;
    }
    // Ctrl-Z then Enter ends the console's input, as it ends a file.
    std::string_view bytes(chunk, got);
    if (input_is_terminal_ && !bytes.empty() && bytes.front() == '\x1a') {
      ended_ = true;
      continue;
    }
    received_.append(bytes);
  }
}

std::string_view LineConsole::EndOfInputKey() const { return "Ctrl-Z then Enter"; }

void LineConsole::RestoreInput() {
  if (input_mode_changed_) SetConsoleMode(HandleOf(input_fd_), saved_input_mode_);
}

}  // namespace qlix
