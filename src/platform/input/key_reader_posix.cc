#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/input/key_reader.h"
#include "vocabulary/deadline.h"

namespace qlix {

bool KeyReader::Fill(int timeout_ms) {
  if (ended_) return false;
  const Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  for (;;) {
    int wait = deadline.RemainingMs(SteadyNowMs());
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    int n = ::poll(fds, wake_fd >= 0 ? 2 : 1, wait);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ended_ = true;
      return false;
    }
    if (n == 0) return false;
    if (wake_fd >= 0 && (fds[1].revents & POLLIN)) {
      if (on_wake && on_wake()) continued_ = true;
      if (continued_) return false;
      if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    }
    // A terminal is read a byte at a time, so that what is typed after the
    // key that ends the menu stays in the terminal's queue for the shell
    // (a paste, or a tool that types the key and a command in one write).
    char chunk[256];
    const std::size_t most = source_ == KeySource::kTerminal ? 1 : sizeof(chunk);
    ssize_t got = ::read(fd_, chunk, most);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {  // end of input, a hang-up or a read error: no more keys will come
      ended_ = true;
      return false;
    }
    Append(chunk, static_cast<std::size_t>(got));
    return true;
  }
}

bool KeyReader::AwaitCursorReport(int timeout_ms, TerminalPlace& out) {
  awaiting_report_ = true;
  got_report_ = false;
  const Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  while (!got_report_ && !ended_) {
    KeyCode key;
    while (TakeKey(false, key))
      if (early_keys_.size() < kMaxEarlyKeys) early_keys_.push_back(key);
    if (got_report_) break;
    int left = deadline.RemainingMs(SteadyNowMs());
    if (left <= 0) break;
    // A continue also makes Fill give false, yet the report may still come; continued_ stays set
    // for Next to return.
    if (!Fill(left) && !continued_) break;
  }
  awaiting_report_ = false;
  if (got_report_) out = report_;
  return got_report_;
}

}  // namespace qlix
