#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console_line.h"
#include "platform/terminal_modes.h"
#include "terminal/reading_order.h"
#include "vocabulary/deadline.h"
#include "vocabulary/key_codes.h"

namespace qlix {

LineConsole::LineConsole(int input_fd, int output_fd, bool input_is_terminal)
    : input_fd_(input_fd),
      input_is_terminal_(input_is_terminal),
      out_(std::make_unique<OutputBuffer>(output_fd)),
      stdout_(std::make_unique<OutputBuffer>(STDOUT_FILENO)),
      ended_(input_fd < 0) {
  out_->controls_as_glyphs = true;  // no byte of a script may act on the terminal
  // A continue after a stop starts a menu's countdown again.
  if (input_is_terminal_) terminal_modes::WatchContinues();
}

void LineConsole::WriteLine(std::string_view text, bool end_line) {
  out_->AppendCp437Text(text);
  if (end_line) out_->Append('\n');
  out_->Flush();
}

LineAnswer LineConsole::ReadLine(int timeout_ms) {
  asked_ = true;
  out_->Flush();
  const Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  for (;;) {
    std::string line;
    if (TakeLine(line)) return {LineAnswer::Status::kLine, line};
    if (ended_) {
      if (received_.empty()) return {};
      line.swap(received_);  // the last line, without a line end
      return {LineAnswer::Status::kLine, line};
    }
    int wake = terminal_modes::WakeFd();
    pollfd fds[2] = {{input_fd_, POLLIN, 0}, {wake, POLLIN, 0}};
    int n = ::poll(fds, wake >= 0 ? 2 : 1, deadline.RemainingMs(SteadyNowMs()));
    if (n < 0 && errno == EINTR) continue;
    if (n > 0 && wake >= 0 && (fds[1].revents & POLLIN)) {
      terminal_modes::DrainWake();
      if (terminal_modes::TakeContinued()) return {LineAnswer::Status::kContinued, {}};
      if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    }
    if (n == 0) {
      // What was half typed goes, so that it never reaches the shell.
      if (input_is_terminal_) ::tcflush(input_fd_, TCIFLUSH);
      received_.clear();
      return {LineAnswer::Status::kTimedOut, {}};
    }
    char chunk[256];
    ssize_t got = n < 0 ? -1 : ::read(input_fd_, chunk, sizeof(chunk));
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      ended_ = true;
      continue;
    }
    received_.append(chunk, static_cast<std::size_t>(got));
  }
}

std::string_view LineConsole::EndOfInputKey() const { return "Ctrl-D"; }

void LineConsole::RestoreInput() {}  // the terminal's modes were never changed

}  // namespace qlix
