#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/input/terminal_modes.h"
#include "terminal/terminal_sequences.h"

namespace qlix::terminal_modes {
namespace {

// Signal handlers can reach only static state, so the saved modes live here
// and nowhere else.
int g_fd = -1;
termios g_saved;
termios g_raw;
// The terminal may be raw: there is something to restore. Set before the
// modes change, so that a signal at any moment finds it.
volatile sig_atomic_t g_raw_active = 0;
// The run wants raw mode: from EnterRaw to Restore, whatever stops and
// continues the process in between.
volatile sig_atomic_t g_raw_wanted = 0;
// A continue came (or a stop was raised and dropped) since the last TakeContinued.
volatile sig_atomic_t g_continued = 0;
// Counts the continues, so that a stop handler can tell that a continue has
// already answered the stop it is handling.
volatile sig_atomic_t g_continues = 0;
// The line mode's input: a signal's end writes nothing to the terminal.
volatile sig_atomic_t g_quiet_end = 0;
int g_wake[2] = {-1, -1};

// What goes to the terminal on a signal and before a stop; a handler may run
// at any moment, so they are changed only with the handled signals held off.
struct HandOver {
  char bytes[64];
  std::size_t size;
};
HandOver g_on_signal = {{}, 0};
HandOver g_on_stop = {{}, 0};

// Every signal whose default action ends the process and that can be
// caught, besides the real-time ones (added at run time) and those below.
// SIGPIPE and SIGXFSZ are ignored for the whole run instead: a failed write
// is reported where it happens.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Those that may come from a fault of the program itself: handled on the
// crash stack.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,
                                 SIGILL,  SIGSYS,  SIGTRAP, SIGXCPU};

// Calls `f` with every signal that ends Qlix through OnEndingSignal.
template <typename F>
void ForEachEndingSignal(F f) {
  for (int signal_number : kEndingSignals) f(signal_number, false);
  for (int signal_number : kCrashSignals) f(signal_number, true);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
    f(signal_number, false);
}

// The crash handlers' own stack, so that a stack overflow can still restore
// the terminal. Static, like every large buffer: never on the stack.
alignas(16) char g_crash_stack[64 * 1024];

void Wake() {
  int saved_errno = errno;
  char byte = 1;
  // A full pipe already holds a wake-up; nothing is lost by dropping this one.
  if (::write(g_wake[1], &byte, 1) < 0) {
  }
  errno = saved_errno;
}

// Whether this process's group has the terminal: only then are its modes
// ours to change (the shell that took it back keeps its own).
bool InForeground() { return ::tcgetpgrp(g_fd) == ::getpgrp(); }

// Sets the terminal's modes with SIGTTOU held off: a process that has just
// left the foreground would otherwise be stopped inside the call.
bool SetModes(const termios& modes) {
  sigset_t ttou, previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  bool set = ::tcsetattr(g_fd, TCSANOW, &modes) == 0;  // TCSANOW never waits for pending output
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return set;
}

void RestoreModes() {
  if (!g_raw_active) return;
  g_raw_active = 0;
  SetModes(g_saved);
}

// Written without blocking, once: a terminal that stopped reading must not
// keep a signal from ending Qlix, nor a stop from happening. The descriptor's
// flags are put back, since after a stop the run goes on with it.
void WriteHandOver(const HandOver& hand_over) {
  if (hand_over.size == 0) return;
  int flags = ::fcntl(g_fd, F_GETFL);
  if (flags < 0 || ::fcntl(g_fd, F_SETFL, flags | O_NONBLOCK) < 0) return;
  // A terminal with TOSTOP would stop a background writer: SIGTTOU is held off.
  sigset_t ttou, previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  // On EAGAIN the terminal keeps its cursor and colours; nothing else is lost.
  if (::write(g_fd, hand_over.bytes, hand_over.size) < 0) {
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  ::fcntl(g_fd, F_SETFL, flags);
}

// After a signal or a crash the run's own end never comes: the shell gets a
// visible cursor and its own colours back.
void WriteAbnormalEnd() {
  if (g_on_signal.size == 0) {
    HandOver usual{{}, terminal::kAbnormalEnd.size()};
    std::memcpy(usual.bytes, terminal::kAbnormalEnd.data(), usual.size);
    WriteHandOver(usual);
    return;
  }
  WriteHandOver(g_on_signal);
}

// Restores the modes, then lets the signal take its own effect, so that the
// calling shell sees the usual status. Installed with SA_RESETHAND and
// SA_NODEFER: the raise below ends the process at once.
void OnEndingSignal(int signal_number) {
  bool had_terminal = g_raw_wanted || g_raw_active;
  g_raw_wanted = 0;
  RestoreModes();
  if (had_terminal && !g_quiet_end) WriteAbnormalEnd();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// Raw mode back, the run told that it was continued, and a redraw woken.
// Only in the foreground, where changing the modes does not stop the
// process again (a `bg` job would get SIGTTOU).
void ResumeRaw() {
  if (g_raw_wanted && InForeground()) {
    g_raw_active = 1;
    if (!SetModes(g_raw)) g_raw_active = 0;
  }
  g_continued = 1;
  Wake();
}

// Hands the terminal back once, then stops. Where the shell already has the
// terminal (the job's other process stopped first) its modes and screen are
// the shell's: nothing is written. A continue that came while the handler
// ran has answered this stop already: the process does not stop again, for
// nobody would continue it.
void OnStop(int) {
  int saved_errno = errno;
  const sig_atomic_t continues_before = g_continues;
  if (InForeground()) {
    // The shell's job message and prompt come in its own colours, with a
    // cursor, on a fresh row below the screen.
    if (g_raw_wanted || g_raw_active) WriteHandOver(g_on_stop);
    RestoreModes();
  } else {
    g_raw_active = 0;
  }
  ::signal(SIGTSTP, SIG_DFL);
  // SIGCONT is held off from the last look at the count to the stop, so
  // that a continue in between is seen as pending instead of lost.
  sigset_t stop, cont, pending;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  sigprocmask(SIG_BLOCK, &cont, nullptr);
  sigpending(&pending);
  if (g_continues == continues_before && !sigismember(&pending, SIGCONT)) {
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);  // stops here until continued
  }
  sigprocmask(SIG_UNBLOCK, &cont, nullptr);  // the continue's handler runs here
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, nullptr);
  // Here after the continue, or at once where no shell controls the job (a
  // command run by ssh -t, docker run -it, xterm -e): the kernel drops the
  // stop of such a process group and no SIGCONT follows. Either way the run
  // goes on, in raw mode.
  ResumeRaw();
  errno = saved_errno;
}

// Every continue puts raw mode back, whoever stopped the process: the shell
// that resumes a job gives it the terminal in the shell's own modes.
void OnContinue(int) {
  int saved_errno = errno;
  g_continues = g_continues + 1;
  ResumeRaw();
  errno = saved_errno;
}

void OnResize(int) { Wake(); }

// Installs a handler; the ending signals are held off while it runs, so that
// no two handlers change the modes at once.
void Install(int signal_number, void (*handler)(int), int flags, struct sigaction* old = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ForEachEndingSignal([&](int ending, bool) {
    if (ending != signal_number) sigaddset(&action.sa_mask, ending);
  });
  sigaction(signal_number, &action, old);
}

// An ending handler, unless the caller ignores the signal (nohup): then it stays ignored.
void InstallEnding(int signal_number, int flags) {
  struct sigaction old {};
  Install(signal_number, OnEndingSignal, flags | SA_RESETHAND | SA_NODEFER, &old);
  if (old.sa_handler == SIG_IGN) sigaction(signal_number, &old, nullptr);
}

// The wake pipe, non-blocking at both ends (a blocking one could hang a
// handler); without it resizes and continues simply draw nothing.
void OpenWakePipe() {
  if (::pipe(g_wake) != 0) {
    g_wake[0] = g_wake[1] = -1;
    return;
  }
  for (int end : g_wake) {
    int flags = ::fcntl(end, F_GETFL);
    if (flags < 0 || ::fcntl(end, F_SETFL, flags | O_NONBLOCK) < 0 ||
        ::fcntl(end, F_SETFD, FD_CLOEXEC) < 0) {
      ::close(g_wake[0]);
      ::close(g_wake[1]);
      g_wake[0] = g_wake[1] = -1;
      return;
    }
  }
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  ForEachEndingSignal([&](int s, bool) { sigaddset(&set, s); });
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGWINCH);
  return set;
}

}  // namespace

void SetHandOver(std::string_view on_signal, std::string_view on_stop) {
  sigset_t handled = HandledSignals(), previous;
  sigprocmask(SIG_BLOCK, &handled, &previous);
  auto set = [](HandOver& to, std::string_view bytes) {
    to.size = bytes.size() <= sizeof(to.bytes) ? bytes.size() : 0;
    std::memcpy(to.bytes, bytes.data(), to.size);
  };
  set(g_on_signal, on_signal);
  set(g_on_stop, on_stop);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

namespace {

// Saves the modes of `fd`, installs the handlers and switches to the modes
// that `make` derives from the saved ones.
bool Enter(int fd, void (*make)(termios&)) {
  if (::tcgetattr(fd, &g_saved) != 0) return false;
  g_fd = fd;
  g_raw = g_saved;
  make(g_raw);
  OpenWakePipe();
  stack_t crash_stack{};
  crash_stack.ss_sp = g_crash_stack;
  crash_stack.ss_size = sizeof(g_crash_stack);
  bool have_crash_stack = sigaltstack(&crash_stack, nullptr) == 0;
  ForEachEndingSignal([&](int signal_number, bool crash) {
    InstallEnding(signal_number, crash && have_crash_stack ? SA_ONSTACK : 0);
  });
  Install(SIGTSTP, OnStop, 0);
  Install(SIGCONT, OnContinue, SA_RESTART);
  Install(SIGWINCH, OnResize, SA_RESTART);
  std::atexit(Restore);
  // The flags first and the switch with the signals held off: a signal at
  // any moment finds the modes saved and knows that they may need restoring.
  sigset_t handled = HandledSignals(), previous;
  sigprocmask(SIG_BLOCK, &handled, &previous);
  g_raw_wanted = 1;
  g_raw_active = 1;
  // TCSANOW keeps the keys typed ahead, which TCSAFLUSH would discard.
  bool raw = ::tcsetattr(fd, TCSANOW, &g_raw) == 0;
  if (!raw) {
    g_raw_wanted = 0;
    g_raw_active = 0;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return raw;
}

}  // namespace

bool EnterRaw(int fd) {
  return Enter(fd, [](termios& raw) {
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | ISTRIP));
    raw.c_oflag &=
        static_cast<tcflag_t>(~OPOST);  // output goes as sent; every line end is explicit
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
  });
}

bool EnterLineInput(int fd, LineEditing& editing) {
  g_quiet_end = 1;  // the line mode writes no escape sequence, not even at a signal's end
  bool entered = Enter(fd, [](termios& line) {
    line.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON));
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
  });
  if (!entered) {
    g_quiet_end = 0;
    return false;
  }
  editing.echo = (g_saved.c_lflag & ECHO) != 0;
  editing.keys = {g_saved.c_cc[VERASE], g_saved.c_cc[VKILL], g_saved.c_cc[VWERASE],
                  g_saved.c_cc[VEOF]};
  return true;
}

void Restore() {
  g_raw_wanted = 0;
  RestoreModes();
}

void WatchContinues() {
  OpenWakePipe();
  Install(SIGCONT, OnContinue, SA_RESTART);
}

int WakeFd() { return g_wake[0]; }

bool TakeContinued() {
  if (!g_continued) return false;
  g_continued = 0;
  return true;
}

void DrainWake() {
  char bytes[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], bytes, sizeof(bytes)) > 0) {
  }
}

}  // namespace qlix::terminal_modes
