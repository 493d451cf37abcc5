#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/consoles/console_line.h"
#include "platform/input/terminal_modes.h"

namespace qlix {

// The terminal's modes are saved and put back by terminal_modes.
struct LineConsole::SavedInput {};

LineConsole::LineConsole(int input_fd, int output_fd, bool input_is_terminal)
    : input_fd_(input_fd),
      input_is_terminal_(input_is_terminal),
      out_(std::make_unique<OutputBuffer>(output_fd)),
      stdout_(std::make_unique<OutputBuffer>(STDOUT_FILENO)),
      ended_(input_fd < 0),
      saved_input_(std::make_unique<SavedInput>()) {
  out_->controls_as_glyphs = true;  // no byte of a script may act on the terminal
  // The first key typed is seen at once; a continue after a stop starts a
  // menu's countdown again. Where the modes cannot be set, the terminal's
  // own line editing reads whole lines.
  terminal_modes::LineEditing editing;
  if (input_is_terminal_ && terminal_modes::EnterLineInput(input_fd, editing)) {
    own_editing_ = true;
    echo_ = editing.echo;
    editor_ = LineEditor(editing.keys);
  } else if (input_is_terminal_) {
    terminal_modes::WatchContinues();
  }
}

std::string_view LineConsole::LineEnd() const { return "\n"; }

LineConsole::Wait LineConsole::WaitAndRead(const Deadline& deadline) {
  int wake = terminal_modes::WakeFd();
  pollfd fds[2] = {{input_fd_, POLLIN, 0}, {wake, POLLIN, 0}};
  int n = ::poll(fds, wake >= 0 ? 2 : 1, deadline.RemainingMs(SteadyNowMs()));
  if (n < 0) {
    if (errno != EINTR) ended_ = true;
    return Wait::kMore;
  }
  if (n == 0) return Wait::kTimedOut;
  if (wake >= 0 && (fds[1].revents & POLLIN)) {
    terminal_modes::DrainWake();
    if (terminal_modes::TakeContinued()) return Wait::kContinued;
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return Wait::kMore;
  }
  char chunk[256];
  ssize_t got = ::read(input_fd_, chunk, sizeof(chunk));
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Wait::kMore;
  if (got <= 0) {
    ended_ = true;
  } else {
    received_.append(chunk, static_cast<std::size_t>(got));
  }
  return Wait::kMore;
}

void LineConsole::DropTypedInput() {
  if (input_is_terminal_) ::tcflush(input_fd_, TCIFLUSH);
}

LineConsole::~LineConsole() = default;

void LineConsole::RestoreInput() { terminal_modes::Restore(); }

}  // namespace qlix
