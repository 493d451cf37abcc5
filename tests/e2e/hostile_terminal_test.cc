// The built program on a terminal that misbehaves: output never read, cursor
// reports withheld or late, signals at any moment, stops from outside, huge
// sizes, small stacks and closed descriptors.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "e2e/terminal_test.h"

namespace qlix::e2e {
namespace {

using HostileTerminalTest = TerminalTest;

// How many runs the signal race makes: a few seconds' worth by default,
// more with QLIX_SIGNAL_RACE_RUNS.
int SignalRaceRuns() {
  const char* runs = std::getenv("QLIX_SIGNAL_RACE_RUNS");
  return runs ? std::atoi(runs) : 150;
}

TEST_F(HostileTerminalTest, KillEndsQlixWhileTheTerminalReadsNothing) {
  // Each bell sends what changed first: far more output than the terminal holds.
  std::string statements = "CLEA\r\n";
  for (int i = 0; i < 3000; ++i) statements += "? '" + std::string(70, 'x') + "\x07'\r\n";
  statements += "ECHO\r\n";
  for (int signal_number : {SIGTERM, SIGHUP, SIGQUIT}) {
    PtyTerminal t;
    StartScript(t, statements);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // output has filled the terminal
    t.Signal(signal_number);
    int status = t.WaitExitWithoutReading(1000);
    ASSERT_NE(status, -1) << "still running after signal " << signal_number;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number);
    EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart())) << signal_number;
  }
}

TEST_F(HostileTerminalTest, SignalAtAnyMomentNeverLeavesTheTerminalRaw) {
  Write("s.BAT", std::string("PROC\r\n") + kMenu);
  std::mt19937 random(12345);
  const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  int runs = SignalRaceRuns(), raw_left = 0;
  for (int run = 0; run < runs; ++run) {
    PtyTerminal t;
    t.Start({QLIX_BINARY, "s"}, dir_.string());
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
    if (run % 10 == 9) {  // a stop, a continue and an interrupt in a burst
      t.Signal(SIGTSTP);
      t.Signal(SIGCONT);
      t.Signal(SIGINT);
    } else {
      t.Signal(kSignals[random() % 3]);
    }
    int status = t.WaitExit();
    if (status == -1) {  // it may have started its menu before the signal: Esc ends it
      t.Send("\x1b\x1b");
      status = t.WaitExit();
    }
    ASSERT_NE(status, -1) << "run " << run;
    if (!SameModes(t.Modes(), t.ModesAtStart())) ++raw_left;
  }
  EXPECT_EQ(raw_left, 0) << "of " << runs << " runs";
}

// The child starts with the signal's default action and nothing blocked,
// whatever the test runner inherited, and dumps no core.
void DefaultSignals() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) signal(signal_number, SIG_DFL);
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
}

TEST_F(HostileTerminalTest, EveryEndingSignalRestoresTheTerminalAndEndsWithThatSignal) {
  std::vector<int> signals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,  SIGUSR1,      SIGUSR2,
                              SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,  SIGSYS,       SIGTRAP,
                              SIGIO,   SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX};
  for (int signal_number : signals) {
    PtyTerminal t;
    t.before_exec = DefaultSignals;
    StartScript(t, kMenu);
    t.WaitQuiet();
    ASSERT_FALSE(t.CursorVisible());
    t.Signal(signal_number);
    int status = t.WaitExit();
    ASSERT_NE(status, -1) << "still running after signal " << signal_number;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
    EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart())) << signal_number;
    EXPECT_TRUE(t.CursorVisible()) << signal_number;
  }
}

TEST_F(HostileTerminalTest, ASignalThatTheCallerIgnoresStaysIgnored) {
  PtyTerminal t;
  t.before_exec = [] {
    DefaultSignals();
    signal(SIGUSR1, SIG_IGN);
  };
  StartScript(t, kMenu);
  t.WaitQuiet();
  t.Signal(SIGUSR1);
  EXPECT_EQ(t.WaitExit(300), -1);
  t.Send("\x1b[B\r");
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// However the menu is stopped and continued, it comes back in raw mode and
// keeps working. Qlix leads its own session here, as a command given to
// ssh -t or docker run -it: no shell controls the job, and the kernel drops
// a stop that Qlix raises itself (Ctrl-Z, SIGTSTP).
TEST_F(HostileTerminalTest, StopsAndContinuesLeaveTheMenuWorking) {
  struct Case {
    const char* name;
    std::function<void(PtyTerminal&)> stop_and_continue;
  } cases[] = {
      {"Ctrl-Z without job control", [](PtyTerminal& t) { t.Send("\x1a"); }},
      {"SIGTSTP and SIGCONT",
       [](PtyTerminal& t) {
         t.Signal(SIGTSTP);
         t.Signal(SIGCONT);
       }},
      {"SIGSTOP, the shell's modes, SIGCONT",
       [](PtyTerminal& t) {
         t.Signal(SIGSTOP);
         std::this_thread::sleep_for(std::chrono::milliseconds(50));
         t.SetModes(t.ModesAtStart());  // the shell takes the terminal back in its own modes
         t.Signal(SIGCONT);
       }},
  };
  for (const Case& c : cases) {
    PtyTerminal t;
    t.before_exec = DefaultSignals;
    StartScript(t, kMenu);
    t.WaitQuiet();
    c.stop_and_continue(t);
    t.WaitQuiet();
    EXPECT_FALSE(SameModes(t.Modes(), t.ModesAtStart())) << c.name << ": cooked after the continue";
    t.Send("\x1b[B\r");
    int status = t.WaitExit();
    ASSERT_TRUE(WIFEXITED(status)) << c.name << " " << status;
    EXPECT_EQ(WEXITSTATUS(status), 2) << c.name;
    EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart())) << c.name;
  }
}

// Before the process stops, the shell is handed its colours, a cursor and a
// fresh row below the screen; on the continue the screen comes back as the
// script had it, its hidden cursor included. (The stop itself is dropped
// here, where no shell controls the job, so the continue follows at once.)
TEST_F(HostileTerminalTest, AStopHandsTheShellItsColoursAndAFreshRow) {
  PtyTerminal t;
  t.before_exec = DefaultSignals;
  StartScript(t, kMenu);
  t.WaitQuiet();
  ASSERT_FALSE(t.CursorVisible());
  std::size_t before = t.received().size();
  t.Send("\x1a");
  t.WaitQuiet();
  EXPECT_EQ(t.received().find("\x1b[0m\x1b[?25h\x1b[25H\r\n", before), before);
  EXPECT_FALSE(t.CursorVisible()) << "the continue hides the cursor again";
  EXPECT_TRUE(t.Shows("Title"));
  t.Send("\x1b[B\r");
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// An interactive shell with job control on the terminal, its prompt "$ ".
void StartShell(PtyTerminal& t, const std::string& directory) {
  t.before_exec = [] {
    DefaultSignals();
    setenv("PS1", "$ ", 1);
    setenv("PATH", "/usr/bin:/bin", 1);
  };
  t.Start({"/bin/bash", "--norc", "--noprofile", "-i"}, directory);
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("$"); }, 5000));
}

void EndShell(PtyTerminal& t) {
  t.Signal(SIGKILL);
  t.WaitExit();
}

// The process whose parent is `parent`, or -1.
pid_t ChildOf(pid_t parent) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    pid_t ppid = 0;
    if (stat >> pid >> name >> state >> ppid && ppid == parent) return std::stoi(pid);
  }
  return -1;
}

// A shell script that runs qlix on itself and says what it returned.
std::string MenuScript(const std::string& statements) {
  return "#!/bin/sh\necho $$ > sh.pid\nstatus=0\n\"" + std::string(QLIX_BINARY) +
         "\" \"$0\" || status=$?\necho \"status=$status\"\nexit\nPROC\n" + statements;
}

// The script's shell stopped first and Qlix next, then fg: Qlix is never
// left stopped, and comes back drawn and raw, every time.
TEST_F(HostileTerminalTest, AStopAfterTheShellTookTheTerminalBackEndsDrawnAndAnswered) {
  std::string script = Write("colour.sh", MenuScript("CLEA\n@ 4,20 PROMPT 'Edit'\n"
                                                     "@ 5,20 PROMPT 'Print'\nMENU\n"));
  fs::permissions(script, fs::perms::owner_all);
  PtyTerminal t;
  StartShell(t, dir_.string());
  for (int run = 0; run < 20; ++run) {
    fs::remove(dir_ / "sh.pid");
    t.Send("./colour.sh\r");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("Print"); }, 5000)) << run;
    pid_t sh = 0;
    ASSERT_TRUE(t.WaitUntil([&] { return (std::ifstream(dir_ / "sh.pid") >> sh) && sh > 0; }));
    pid_t qlix = -1;
    ASSERT_TRUE(t.WaitUntil([&] { return (qlix = ChildOf(sh)) > 0; }, 5000)) << run;
    kill(sh, SIGTSTP);
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("Stopped"); }, 5000)) << run;
    kill(qlix, SIGTSTP);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    t.Send("fg\r");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("Print") && !t.Shows("Stopped"); }, 5000))
        << run << ": not drawn again";
    t.Send("\x1b[B\r");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("status=2"); }, 5000)) << run << ": not answered";
    t.Send("clear\r");
    ASSERT_TRUE(t.WaitUntil([&] { return !t.Shows("status=2"); }, 5000));
  }
  EndShell(t);
}

// After the shell's lines scrolled the picture, fg shows exactly the
// script's screen: the cells it never drew are blank again.
TEST_F(HostileTerminalTest, AfterFgTheTerminalShowsOneScreen) {
  std::string script = Write("ghost.sh", MenuScript("@ 0,0 SAY 'TOPROW'\n@ 24,0 SAY 'BOTTOMROW'\n"
                                                    "@ 12,5 PROMPT 'Entry'\nMENU\n"));
  fs::permissions(script, fs::perms::owner_all);
  PtyTerminal t;
  StartShell(t, dir_.string());
  t.Send("clear; seq 1 30; ./ghost.sh\r");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("Entry"); }, 5000));
  t.Send("\x1a");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("Stopped"); }, 5000));
  t.Send("fg\r");
  ASSERT_TRUE(t.WaitUntil([&] { return !t.Shows("Stopped"); }, 5000));
  t.WaitQuiet(150, 1000);
  for (int row = 0; row < 25; ++row) {
    std::string expected = row == 0    ? "TOPROW"
                           : row == 24 ? "BOTTOMROW"
                           : row == 12 ? "     Entry"
                                       : "";
    EXPECT_EQ(t.RowText(row), expected) << "row " << row;
  }
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("status=1"); }, 5000));
  EndShell(t);
}

// What is typed after the key that ends the menu, in the same write, reaches
// the shell.
TEST_F(HostileTerminalTest, TypeAheadAfterThePickReachesTheShell) {
  std::string script = Write("edit.sh", MenuScript("CLEA\n@ 4,20 PROMPT 'Edit'\n"
                                                   "@ 5,20 PROMPT 'Print'\nMENU\n"));
  fs::permissions(script, fs::perms::owner_all);
  PtyTerminal t;
  StartShell(t, dir_.string());
  t.Send("./edit.sh\r");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("Print"); }, 5000));
  t.Send("eecho type$((40+2))ahead\r");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("type42ahead"); }, 5000));
  EXPECT_TRUE(t.Shows("status=1"));
  EndShell(t);
}

TEST_F(HostileTerminalTest, TimeoutStartsAgainAfterAStop) {
  PtyTerminal t;
  StartScript(t, "SET TIMEOUT TO 2\r\n" + std::string(kMenu));
  t.WaitQuiet();
  t.Signal(SIGSTOP);
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));  // longer than the timeout
  t.Signal(SIGCONT);
  EXPECT_EQ(t.WaitExit(1000), -1) << "the menu was gone on the user's return";
  int status = t.WaitExit(3000);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// A terminal that holds back its answer to the cursor query: a resize
// while Qlix waits for it, or an answer that comes after Qlix stopped
// waiting (which is then no key), still puts the model on the answered rows.
TEST_F(HostileTerminalTest, HeldBackCursorReportsPlaceTheModel) {
  struct Case {
    const char* name;
    bool resize_while_waiting;
  } cases[] = {{"a resize while the query waits", true}, {"a late answer", false}};
  for (const Case& c : cases) {
    PtyTerminal t(50, 80);
    t.Preload("\x1b[41;1H");  // the cursor on row 40
    t.answer_queries = false;
    StartScript(t, "@ 0,0 SAY 'top'\r\nECHO\r\n");
    ASSERT_TRUE(t.WaitUntil([&] { return t.HasHeldAnswers(); }, 5000)) << c.name;
    if (c.resize_while_waiting) {
      t.Resize(50, 81);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else {
      t.WaitQuiet(400);  // past the time Qlix waits for the answer: it waits for a key
    }
    t.ReleaseAnswers();
    t.WaitQuiet();
    EXPECT_FALSE(t.Exited()) << c.name << ": the answer ended the key wait";
    EXPECT_EQ(t.RowText(16), "top") << c.name;
    // Drawn only once the answer came; a late one finds the guessed top drawn already.
    if (c.resize_while_waiting) {
      EXPECT_NE(t.RowText(0), "top") << c.name;
    }
    t.Send("k");
    ASSERT_TRUE(WIFEXITED(t.WaitExit())) << c.name;
  }
}

TEST_F(HostileTerminalTest, ShrinkingUnderAMenuKeepsTheModelOnTheTerminal) {
  PtyTerminal t(50, 80);
  t.Preload("\x1b[50;1H");
  StartScript(t, "@ 0,0 SAY 'top'\r\n@ 20,5 PROMPT 'Edit'\r\n@ 21,5 PROMPT 'Exit'\r\nMENU\r\n");
  t.WaitQuiet();
  EXPECT_EQ(t.RowText(25), "top");
  t.Resize(25, 80);
  t.WaitQuiet();
  EXPECT_EQ(t.RowText(0), "top");
  EXPECT_EQ(t.RowText(20), "     Edit");
  EXPECT_EQ(t.Colours(20, 5).background, 7);  // the highlight is on the terminal
  t.Send("\r");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
}

TEST_F(HostileTerminalTest, SmallStackLimitNeverLeavesTheTerminalRaw) {
  PtyTerminal t;
  t.before_exec = [] {
    rlimit limit{32 * 1024, 32 * 1024};
    setrlimit(RLIMIT_STACK, &limit);
  };
  StartScript(t, kMenu);
  t.WaitQuiet();
  t.Send("\x1b[B\r");
  int status = t.WaitExit();
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
  EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart()));
}

}  // namespace
}  // namespace qlix::e2e
