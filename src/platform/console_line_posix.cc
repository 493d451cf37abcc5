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

void LineConsole::WriteStandardOutput(std::string_view bytes) {
  out_->Flush();
  stdout_->AppendCp437Text(bytes);
  stdout_->Flush();
}

void LineConsole::WriteLine(std::string_view text, bool end_line) {
  out_->AppendCp437Text(text);
  if (end_line) out_->Append('\n');
  out_->Flush();
}

bool LineConsole::TakeLine(std::string& line) {
  std::size_t start = 0;
  if (after_cr_ && !received_.empty()) {
    if (received_[0] == '\n') start = 1;
    after_cr_ = false;
  }
  std::size_t end = received_.find_first_of("\r\n", start);
  if (end == std::string::npos) {
    received_.erase(0, start);
    return false;
  }
  line = received_.substr(start, end - start);
  after_cr_ = received_[end] == '\r';
  received_.erase(0, end + 1);
  return true;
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

uint16_t LineConsole::ReadKey(int timeout_ms) {
  std::string message;
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell& cell = shown_.At(shown_.cursor_row % kScreenRows, column);
    message.push_back(cell.drawn && cell.character != 0 ? static_cast<char>(cell.character) : ' ');
  }
  std::size_t first = message.find_first_not_of(' '), last = message.find_last_not_of(' ');
  WriteLine(first == std::string::npos ? "" : message.substr(first, last - first + 1), true);
  WriteLine("Press Enter", true);
  LineAnswer answer = ReadLine(timeout_ms);
  while (answer.status == LineAnswer::Status::kContinued) answer = ReadLine(timeout_ms);
  if (answer.status == LineAnswer::Status::kTimedOut) return key::kNone;
  return answer.status == LineAnswer::Status::kLine ? key::kEnter : key::kEsc;
}

void LineConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  if (!asked_)
    for (const std::string& line : ReadingOrderLines(shown_)) WriteLine(line, true);
  out_->Flush();
  stdout_->Flush();
}

}  // namespace qlix
