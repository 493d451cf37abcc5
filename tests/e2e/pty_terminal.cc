/*
 * Runs a child process on a pseudo-terminal and feeds what it writes there to a libvterm emulator,
 * whose screen the tests then inspect. Output moves only when a waiting method calls Pump, which
 * appends the bytes to received_ and passes them to the emulator; the emulator's answers come back
 * through OnOutput during that same call. The child's end is recorded once in status_, where -1
 * means not yet reaped, and the destructor relies on that. Start must come before the methods that
 * signal or wait for the child.
 */
#include "e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace qlix::e2e {
namespace {

using Clock = std::chrono::steady_clock;

int ElapsedMs(Clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

PtyTerminal::PtyTerminal(int rows, int columns) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // libvterm keeps the pointer to this table, so the table is a member and lives as long as the
  // emulator.
  callbacks_.settermprop = OnTermProp;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vt_, OnOutput, this);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  pid_ = -1;
  // The slave stays open here too, so that the master never reads as hung
  // up while no program holds the terminal.
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  // Taken before a program runs, as the baseline that tests compare with Modes() after the program
  // ends.
  tcgetattr(slave_, &modes_at_start_);
}

PtyTerminal::~PtyTerminal() {
  // Once reaped, the pid may belong to another process, so the kill is sent only while status_ is
  // still -1.
  if (pid_ > 0 && status_ == -1) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  vterm_free(vt_);
}

// Bypasses the pseudo-terminal, so these bytes change the emulated screen but do not appear in
// received_.
void PtyTerminal::Preload(const std::string& bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

void PtyTerminal::Start(const std::vector<std::string>& argv, const std::string& directory,
                        const std::string& stdout_file, bool ignore_hangup) {
  char* slave_name = ptsname(master_);
  std::string slave_path = slave_name ? slave_name : "";
  pid_ = fork();
  if (pid_ == 0) {
    // Only a session leader without a controlling terminal can take one, so this precedes
    // TIOCSCTTY.
    setsid();
    int slave = open(slave_path.c_str(), O_RDWR);  // becomes the controlling terminal
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    // A master left open in the child would keep the terminal alive after Hangup closes the
    // parent's copy.
    close(master_);
    close(slave_);
    // Replaces standard output alone; input and errors stay on the terminal. Opened before chdir,
    // so a relative path counts from the test's own directory.
    if (!stdout_file.empty()) {
      int out = open(stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      close(out);
    }
    if (chdir(directory.c_str()) != 0) _exit(126);
    // An ignored signal stays ignored across exec.
    if (ignore_hangup) signal(SIGHUP, SIG_IGN);
    setenv("TERM", "xterm", 1);
    // A UTF-8 terminal outside GNU screen and tmux, whatever the test runner's own.
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("STY");
    unsetenv("TMUX");
    // Runs after the settings above and so can override them: a hook that resets all signals also
    // undoes ignore_hangup.
    if (before_exec) before_exec();
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails; _exit keeps the forked copy of the test runner from running
    // its exit handlers.
    _exit(127);
  }
}

void PtyTerminal::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

void PtyTerminal::Hangup() {
  close(master_);
  close(slave_);
  // With -1 here, Pump returns false at once and the destructor does not close the descriptors
  // again.
  master_ = slave_ = -1;
}

bool PtyTerminal::Pump(int timeout_ms) {
  if (master_ < 0) return false;
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  ssize_t n = read(master_, buffer, sizeof(buffer));
  if (n <= 0) return false;
  received_.append(buffer, static_cast<std::size_t>(n));
  vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
  return true;
}

// Both phases share max_ms. With (30, 200), a key that draws nothing costs the full 200 ms, while
// one that draws returns 30 ms after its last output.
void PtyTerminal::WaitQuiet(int quiet_ms, int max_ms) {
  auto start = Clock::now();
  // Output must begin first, so that a slow start on a loaded machine is not
  // taken for quiet (keys sent before the program's raw mode would be cooked).
  while (ElapsedMs(start) < max_ms && !Pump(20)) {
  }
  while (ElapsedMs(start) < max_ms) {
    if (!Pump(quiet_ms)) return;
  }
}

bool PtyTerminal::WaitUntil(const std::function<bool()>& done, int max_ms) {
  auto start = Clock::now();
  while (!done()) {
    if (ElapsedMs(start) >= max_ms) return false;
    Pump(20);
  }
  return true;
}

bool PtyTerminal::Shows(const std::string& text) const {
  int rows, columns;
  vterm_get_size(vt_, &rows, &columns);
  for (int r = 0; r < rows; ++r)
    if (RowText(r).find(text) != std::string::npos) return true;
  return false;
}

int PtyTerminal::WaitExit(int max_ms) {
  auto start = Clock::now();
  while (ElapsedMs(start) < max_ms) {
    // After Hangup, Pump returns without waiting, so the sleep keeps this loop from spinning.
    if (!Pump(20) && master_ < 0) usleep(20000);
    int status = 0;
    if (status_ == -1 && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    if (status_ != -1) {
      // The program's last output may still be in the terminal when it is reaped; draining it
      // completes received_ and the screen.
      while (Pump(20)) {
      }
      return status_;
    }
  }
  return -1;
}

void PtyTerminal::Signal(int signal_number) { kill(pid_, signal_number); }

void PtyTerminal::Resize(int rows, int columns) {
  // The emulator changes size first, so that what the program redraws on SIGWINCH meets the new
  // size.
  vterm_set_size(vt_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PtyTerminal::CellText(int row, int column) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  std::string text;
  // Only the cell's first code point is encoded; combining marks are left out. For example, U+2550
  // takes the three-byte branch and gives E2 95 90.
  uint32_t c = cell.chars[0];
  if (c > 0x10FFFF) return "";  // the second cell of a wide character
  if (c == 0) c = ' ';
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

std::string PtyTerminal::RowText(int row) const {
  int rows, columns;
  vterm_get_size(vt_, &rows, &columns);
  std::string text;
  for (int c = 0; c < columns; ++c) text += CellText(row, c);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

CellColours PtyTerminal::Colours(int row, int column) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  auto index = [](const VTermColor& c, bool background) {
    // The default flag is tested first, because a default colour also carries an indexed or RGB
    // value. An RGB colour that is not the default gives -2.
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&c) : VTERM_COLOR_IS_DEFAULT_FG(&c)) return -1;
    return VTERM_COLOR_IS_INDEXED(&c) ? static_cast<int>(c.indexed.idx) : -2;
  };
  return {index(cell.fg, false), index(cell.bg, true), cell.attrs.blink != 0,
          cell.attrs.reverse != 0, cell.attrs.bold != 0};
}

int PtyTerminal::CursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

int PtyTerminal::CursorColumn() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

termios PtyTerminal::Modes() const {
  termios modes{};
  // On Linux the master reports the slave's modes, so this still works after the program has
  // ended.
  tcgetattr(master_, &modes);
  return modes;
}

void PtyTerminal::SetModes(const termios& modes) { tcsetattr(master_, TCSANOW, &modes); }

void PtyTerminal::OnOutput(const char* bytes, size_t length, void* user) {
  // The emulator's answers (the cursor position report) go back to the program.
  auto* t = static_cast<PtyTerminal*>(user);
  if (t->answer_queries) {
    t->Send(std::string(bytes, length));
  } else {
    t->held_answers_.append(bytes, length);
  }
}

void PtyTerminal::ReleaseAnswers() {
  Send(held_answers_);
  // Leaves answer_queries as it is, so while that is false later answers are held again.
  held_answers_.clear();
}

int PtyTerminal::WaitExitWithoutReading(int max_ms) {
  auto start = Clock::now();
  while (ElapsedMs(start) < max_ms) {
    int status = 0;
    // Storing the status makes Exited() true and stops the destructor from signalling a reaped
    // pid.
    if (waitpid(pid_, &status, WNOHANG) == pid_) return status_ = status;
    usleep(5000);
  }
  return -1;
}

int PtyTerminal::OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<PtyTerminal*>(user)->cursor_visible_ = value->boolean;
  return 1;
}

}  // namespace qlix::e2e
