#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal_modes.h"
#include "platform/terminal_sequences.h"

namespace qlix::terminal_modes {
namespace {

// Signal handlers can reach only static state, so the saved modes live here
// and nowhere else.
int g_fd = -1;
termios g_saved;
termios g_raw;
volatile sig_atomic_t g_raw_active = 0;
int g_wake[2] = {-1, -1};

constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT,
                                  SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

void Wake() {
  int saved_errno = errno;
  char byte = 1;
  // A full pipe already holds a wake-up; nothing is lost by dropping this one.
  if (::write(g_wake[1], &byte, 1) < 0) {
  }
  errno = saved_errno;
}

// Restores the modes, then lets the signal take its own effect, so that the
// calling shell sees the usual status.
void OnEndingSignal(int signal_number) {
  Restore();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void OnStop(int) {
  int saved_errno = errno;
  bool was_raw = g_raw_active;
  Restore();
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // stops here until continued
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, nullptr);
  if (was_raw && ::tcsetattr(g_fd, TCSANOW, &g_raw) == 0) g_raw_active = 1;
  Wake();
  errno = saved_errno;
}

void OnResize(int) { Wake(); }

void Install(int signal_number, void (*handler)(int), int flags, struct sigaction* old = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, old);
}

}  // namespace

bool EnterRaw(int fd) {
  if (::tcgetattr(fd, &g_saved) != 0) return false;
  g_fd = fd;
  g_raw = g_saved;
  g_raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN));
  g_raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | ISTRIP));
  g_raw.c_oflag &=
      static_cast<tcflag_t>(~OPOST);  // output goes as sent; every line end is explicit
  g_raw.c_cc[VMIN] = 1;
  g_raw.c_cc[VTIME] = 0;
  if (::pipe(g_wake) == 0) {
    for (int end : g_wake) ::fcntl(end, F_SETFL, O_NONBLOCK), ::fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  for (int signal_number : kEndingSignals) {
    // A signal that the caller ignores (nohup) stays ignored.
    struct sigaction old {};
    Install(signal_number, OnEndingSignal, SA_RESETHAND, &old);
    if (old.sa_handler == SIG_IGN) sigaction(signal_number, &old, nullptr);
  }
  Install(SIGTSTP, OnStop, 0);
  Install(SIGWINCH, OnResize, SA_RESTART);
  std::atexit(Restore);
  // TCSANOW keeps the keys typed ahead, which TCSAFLUSH would discard.
  if (::tcsetattr(fd, TCSANOW, &g_raw) != 0) return false;
  g_raw_active = 1;
  return true;
}

void Restore() {
  if (!g_raw_active) return;
  g_raw_active = 0;
  ::tcsetattr(g_fd, TCSANOW, &g_saved);
  // The terminal's own colours for whatever the shell writes next; the cells
  // keep theirs. A failed write leaves only the colours as they were.
  if (::write(g_fd, terminal::kResetPen.data(), terminal::kResetPen.size()) < 0) {
  }
}

int WakeFd() { return g_wake[0]; }

void DrainWake() {
  char bytes[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], bytes, sizeof(bytes)) > 0) {
  }
}

}  // namespace qlix::terminal_modes
