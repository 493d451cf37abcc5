#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/consoles/console_terminal.h"
#include "platform/input/terminal_modes.h"
#include "terminal/terminal_sequences.h"

namespace qlix {
namespace {

using terminal::kBell;
using terminal::kQueryCursor;
constexpr int kCursorReportTimeoutMs = 200;

// Whether `fd` is the controlling terminal of this process's session, the one
// /dev/tty names. (Comparing device numbers fails: /dev/tty has one of its own.)
bool IsControllingTerminal(int fd) {
  // A redirected standard output fails isatty, and a terminal of another session fails the
  // comparison of session ids.
  return ::isatty(fd) && ::tcgetsid(fd) != -1 && ::tcgetsid(fd) == ::getsid(0);
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(int tty_fd, const Options& options) {
  if (!terminal_modes::EnterRaw(tty_fd)) return nullptr;
  auto console = std::unique_ptr<TerminalConsole>(new TerminalConsole(tty_fd));
  console->renderer_.set_without_colour(options.without_colour);
  console->renderer_.set_seven_bit(options.seven_bit);
  console->renderer_.set_erase_fills_colour(options.erase_fills_colour);
  // Needs `stdout_is_terminal_`, which the constructor has set by now; output redirected to a file
  // or pipe is not reduced to 7 bits.
  console->stdout_.seven_bit = options.seven_bit && console->stdout_is_terminal_;
  return console;
}

TerminalConsole::TerminalConsole(int tty_fd)
    : fd_(tty_fd), keys_(tty_fd, KeySource::kTerminal), tty_out_(tty_fd), stdout_(STDOUT_FILENO) {
  stdout_is_terminal_ = IsControllingTerminal(STDOUT_FILENO);
  keys_.wake_fd = terminal_modes::WakeFd();
  keys_.on_wake = [this] {
    terminal_modes::DrainWake();
    bool continued = terminal_modes::TakeContinued();
    // The shell had the terminal: the cursor it left may show or not, and
    // its lines may have moved or covered any cell, drawn by the script or not.
    if (continued) {
      renderer_.ForgetCursorVisibility();
      renderer_.PaintUndrawnCells();
    }
    Redraw();
    return continued;
  };
  keys_.on_late_report = [this](TerminalPlace at) { OnLateReport(at); };
  ReadSize();
  if (rows_ <= kScreenRows) origin_ = Origin::kKnown;  // the model starts at the top row
  renderer_.SetGeometry(rows_, columns_, 0);
}

TerminalConsole::~TerminalConsole() { Finish(); }

void TerminalConsole::ReadSize() {
  winsize size{};
  if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
}

void TerminalConsole::QueryCursor() {
  if (queried_) return;
  // Set before the wait, so the terminal is asked once even when it does not answer.
  queried_ = true;
  tty_out_.Append(kQueryCursor);
  tty_out_.Flush();
  TerminalPlace at;  // without an answer: row 0, column 0
  bool answered = keys_.AwaitCursorReport(kCursorReportTimeoutMs, at);
  // The origin may be settled already, by a clear or a small terminal; the answer then serves only
  // `found_`.
  if (origin_ == Origin::kUnknown) {
    PlaceOrigin(at.row);
    origin_ = answered ? Origin::kKnown : Origin::kGuessed;
  }
  // From a terminal row to a model row, held within the model: with the origin at 16, a cursor on
  // terminal row 40 is on model row 24.
  int row = at.row - renderer_.origin_row();
  found_.row = static_cast<uint8_t>(row < 0 ? 0 : row > kScreenRows - 1 ? kScreenRows - 1 : row);
  found_.column = static_cast<uint8_t>(at.column < kScreenColumns ? at.column : kScreenColumns - 1);
}

void TerminalConsole::PlaceOrigin(int cursor_row) {
  // On 50 rows with the cursor on row 40, the origin is 40 - 24 = 16. With the cursor on row 10 it
  // would be -14 and is clamped to 0.
  renderer_.SetGeometry(rows_, columns_, ClampedOrigin(cursor_row - (kScreenRows - 1)));
}

int TerminalConsole::ClampedOrigin(int origin_row) const {
  int highest = rows_ > kScreenRows ? rows_ - kScreenRows : 0;
  return origin_row < 0 ? 0 : origin_row > highest ? highest : origin_row;
}

void TerminalConsole::OnLateReport(TerminalPlace at) {
  // Only a guess is corrected. Once a clear has settled the origin, an old report must not move
  // the model.
  if (origin_ != Origin::kGuessed) return;
  origin_ = Origin::kKnown;
  PlaceOrigin(at.row);
  Redraw();
}

CursorPlace TerminalConsole::FoundCursor() {
  QueryCursor();
  return found_;
}

void TerminalConsole::Show(const Screen& screen) {
  // Compared before `shown_` is overwritten below, since a new clear shows only as a difference
  // between the two counts.
  if (screen.clears != shown_.clears) {
    origin_ = Origin::kKnown;  // a clear puts the model at the top
  } else if (origin_ == Origin::kUnknown) {
    QueryCursor();
  }
  shown_ = screen;
  has_shown_ = true;
  frame_.clear();
  renderer_.Render(shown_, frame_);
  Send();
  UpdateHandOver();
}

void TerminalConsole::UpdateHandOver() {
  std::string stop;
  renderer_.AppendHandOver(stop);
  // The handlers are given new bytes only when the hand-over has changed since the last drawing.
  if (stop == hand_over_) return;
  hand_over_ = stop;
  std::string signal(terminal::kAbnormalEnd);
  if (renderer_.seven_bit()) signal.append(terminal::kAsciiSet);
  terminal_modes::SetHandOver(signal, hand_over_);
}

void TerminalConsole::Redraw() {
  ReadSize();
  // The present origin is kept where it still fits: when 50 rows shrink to 30, an origin of 16
  // becomes 5, the lowest start that leaves room for all 25 rows.
  renderer_.SetGeometry(rows_, columns_, ClampedOrigin(renderer_.origin_row()));
  renderer_.Invalidate();
  if (origin_ == Origin::kUnknown || !has_shown_) return;
  // The renderer has seen this screen's clears and scrolls: only its cells
  // and cursor go out again.
  frame_.clear();
  renderer_.Render(shown_, frame_);
  Send();
  UpdateHandOver();
}

void TerminalConsole::Send() {
  tty_out_.Append(frame_);
  tty_out_.Flush();
}

void TerminalConsole::WriteStandardOutput(std::string_view bytes) {
  stdout_.AppendScreenText(bytes);
  // Flushed at once because frames go out through a separate buffer; text held back here could
  // reach the terminal after a later frame.
  stdout_.Flush();
  // Text through standard output moved the terminal's cursor and perhaps its colours.
  if (stdout_is_terminal_) renderer_.ForgetCursorAndPen();
}

void TerminalConsole::Bell() {
  tty_out_.Append(kBell);
  tty_out_.Flush();
}

KeyCode TerminalConsole::ReadKey(int timeout_ms) {
  tty_out_.Flush();
  return keys_.Next(timeout_ms);
}

void TerminalConsole::Finish() {
  // The destructor calls this too, so an explicit Finish must not send the closing bytes or
  // restore the modes a second time.
  if (finished_) return;
  finished_ = true;
  frame_.clear();
  renderer_.Finish(shown_, frame_);
  Send();
  stdout_.Flush();
  terminal_modes::Restore();
}

}  // namespace qlix
