// The built program on a pseudo-terminal with a real terminal emulator:
// what a person would see, the keys they type, and the modes afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/pty_terminal.h"

namespace qlix::e2e {
namespace {

namespace fs = std::filesystem;

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qlix_e2e_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  // Writes a script whose statements follow a PROC line, and starts qlix on it.
  void StartScript(PtyTerminal& t, const std::string& statements,
                   const std::string& stdout_file = "") {
    Write("s.BAT", "@echo off\r\nPROC\r\n" + statements);
    t.Start({QLIX_BINARY, "s"}, dir_.string(), stdout_file);
  }
  static bool SameModes(const termios& a, const termios& b) {
    return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
           a.c_cc[VMIN] == b.c_cc[VMIN];
  }

  fs::path dir_;
};

const char kMenu[] =
    "CLEA\r\n"
    "SET CURSOR OFF\r\n"
    "SET COLOR TO 31\r\n"
    "@ 0,0 SAY 'Title'\r\n"
    "SET COLOR TO 7\r\n"
    "@ 2,10 TO 8,50 DOUBLE\r\n"
    "@ 4,20 PROMPT 'Edit'\r\n"
    "@ 5,20 PROMPT 'Print'\r\n"
    "@ 6,20 PROMPT 'Exit'\r\n"
    "MENU\r\n";

TEST_F(TerminalTest, MenuIsDrawnWithGlyphsAndColoursAndPickedWithKeys) {
  PtyTerminal t;
  StartScript(t, kMenu);
  t.WaitQuiet();
  EXPECT_EQ(t.RowText(0), "Title");
  EXPECT_EQ(t.CellText(2, 10), "╔");
  EXPECT_EQ(t.CellText(2, 11), "═");
  EXPECT_EQ(t.CellText(8, 50), "╝");
  EXPECT_EQ(t.CellText(3, 10), "║");
  CellColours title = t.Colours(0, 0);  // 1Fh: bright white on blue
  EXPECT_EQ(title.foreground, 15);
  EXPECT_EQ(title.background, 4);
  CellColours highlight = t.Colours(4, 20);  // 70h: black on white
  EXPECT_EQ(highlight.foreground, 0);
  EXPECT_EQ(highlight.background, 7);
  CellColours plain = t.Colours(5, 20);
  EXPECT_EQ(plain.foreground, 7);
  EXPECT_EQ(plain.background, 0);
  EXPECT_FALSE(t.CursorVisible());
  EXPECT_FALSE(SameModes(t.Modes(), t.ModesAtStart()));  // raw while the menu runs

  t.Send("\x1b[B");
  t.WaitQuiet();
  EXPECT_EQ(t.Colours(5, 20).background, 7);
  EXPECT_EQ(t.Colours(4, 20).background, 0);
  t.Send("\r");
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_TRUE(t.CursorVisible());  // MENU shows the cursor again
  EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart()));
}

TEST_F(TerminalTest, MenuKeysEndHomeInitialAndEsc) {
  struct Case {
    const char* keys;
    int exit_code;
  } cases[] = {
      {"\x1b[F\r", 3}, {"\x1bOF\r", 3}, {"\x1b[B\x1b[H\r", 1}, {"p", 2},
      {"e", 1},        {"x\r", 1},      {"\x1b", 255},
  };
  for (const Case& c : cases) {
    PtyTerminal t;
    StartScript(t, kMenu);
    t.WaitQuiet();
    t.Send(c.keys);
    int status = t.WaitExit();
    ASSERT_TRUE(WIFEXITED(status)) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(WEXITSTATUS(status), c.exit_code) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(TerminalTest, WithoutClearTheScriptContinuesAtTheFoundCursor) {
  PtyTerminal t;
  t.Preload("before 1\r\nbefore 2\r\nprompt$ ");
  StartScript(t, "?? 'abc'\r\n? 'next'\r\nQUIT\r\n");
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(t.RowText(0), "before 1");
  EXPECT_EQ(t.RowText(1), "before 2");
  EXPECT_EQ(t.RowText(2), "prompt$ abc");
  EXPECT_EQ(t.RowText(3), "next");
  EXPECT_EQ(t.CursorRow(), 3);
  EXPECT_EQ(t.CursorColumn(), 4);
}

TEST_F(TerminalTest, UndrawnCellsStayAndScrollWithTheTerminal) {
  PtyTerminal t;
  std::string lines;
  for (int i = 0; i < 24; ++i) lines += "old " + std::to_string(i) + "\r\n";
  t.Preload(lines);
  StartScript(t, "@ 24,0 SAY 'last'\r\n? 'one'\r\n? 'two'\r\nQUIT\r\n");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_EQ(t.RowText(0), "old 2");
  EXPECT_EQ(t.RowText(21), "old 23");
  EXPECT_EQ(t.RowText(22), "last");
  EXPECT_EQ(t.RowText(23), "one");
  EXPECT_EQ(t.RowText(24), "two");
}

TEST_F(TerminalTest, TallerTerminalPutsTheModelAboveTheCursor) {
  PtyTerminal t(40, 100);
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\r\n";
  t.Preload(lines);  // the cursor is on row 30
  StartScript(t, "@ 0,0 SAY 'top'\r\n@ 24,0 SAY 'bottom'\r\nQUIT\r\n");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_EQ(t.RowText(6), "tope 6");
  EXPECT_EQ(t.RowText(30), "bottom");
  EXPECT_EQ(t.RowText(5), "line 5");
}

TEST_F(TerminalTest, TallerTerminalScrollsOnlyTheModelsRows) {
  PtyTerminal t(40, 80);
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\r\n";
  lines += "\x1b[35;1Hbelow\x1b[31;1H";  // text under the model's rows; the cursor back on row 30
  t.Preload(lines);
  StartScript(t, "@ 24,0 SAY 'x'\r\n? 'y'\r\nQUIT\r\n");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_EQ(t.RowText(5), "line 5");  // above the model: still
  EXPECT_EQ(t.RowText(6), "line 7");  // the model's rows (6-30) moved up one
  EXPECT_EQ(t.RowText(29), "x");
  EXPECT_EQ(t.RowText(30), "y");
  EXPECT_EQ(t.RowText(34), "below");  // under the model: still
}

TEST_F(TerminalTest, SmallerTerminalShowsWhatFits) {
  PtyTerminal t(10, 40);
  StartScript(t, "CLEA\r\n@ 2,2 TO 20,70\r\n@ 1,30 SAY 'abcdefghijklmnop'\r\n" +
                     std::string(kMenu).substr(6));
  t.WaitQuiet();
  EXPECT_EQ(t.CellText(2, 2), "┌");
  EXPECT_EQ(t.RowText(1).substr(30), "abcdefghij");
  t.Send("\r");
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(TerminalTest, ScriptBytesNeverReachTheTerminalAsControls) {
  PtyTerminal t;
  StartScript(t, "CLEA\r\n@ 1,0 SAY '\x1b[2J\x01\x0e'\r\nQUIT\r\n");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_EQ(t.RowText(1), "←[2J☺♫");
}

TEST_F(TerminalTest, ModesComeBackAfterSignals) {
  struct Case {
    const char* name;
    int signal_number;
    bool by_key;
  } cases[] = {{"ctrl-c", SIGINT, true}, {"sigterm", SIGTERM, false}, {"sighup", SIGHUP, false}};
  for (const Case& c : cases) {
    PtyTerminal t;
    StartScript(t, kMenu);
    t.WaitQuiet();
    if (c.by_key) {
      t.Send("\x03");
    } else {
      t.Signal(c.signal_number);
    }
    int status = t.WaitExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
    EXPECT_EQ(WTERMSIG(status), c.signal_number) << c.name;
    EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart())) << c.name;
  }
}

TEST_F(TerminalTest, ResizeDrawsEverythingAgain) {
  PtyTerminal t;
  StartScript(t, kMenu);
  t.WaitQuiet();
  t.Preload("\x1b[H\x1b[2J");  // the terminal lost what it showed
  t.Resize(30, 90);
  t.WaitQuiet();
  EXPECT_EQ(t.CellText(2, 10), "╔");
  EXPECT_EQ(t.RowText(0), "Title");
  EXPECT_EQ(t.Colours(4, 20).background, 7);
  t.Send("\r");
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(TerminalTest, JobStopSignalKeepsTheMenuWorking) {
  PtyTerminal t;
  StartScript(t, kMenu);
  t.WaitQuiet();
  t.Signal(SIGTSTP);  // outside job control the stop itself is discarded; raw mode must come back
  t.Signal(SIGCONT);
  t.WaitQuiet();
  EXPECT_FALSE(SameModes(t.Modes(), t.ModesAtStart()));
  t.Send("\x1b[B\r");
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart()));
}

TEST_F(TerminalTest, SignalsDuringTheSyntaxErrorWait) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    PtyTerminal t;
    StartScript(t, "CLEA\r\nECHO OFF\r\n");
    t.WaitQuiet();
    t.Signal(signal_number);
    int status = t.WaitExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_number;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart())) << signal_number;
  }
}

TEST_F(TerminalTest, ClosedTerminalUnderAWaitingMenuReadsAsEsc) {
  PtyTerminal t;
  Write("s.BAT", std::string("PROC\r\n") + kMenu);
  t.Start({QLIX_BINARY, "s"}, dir_.string(), "", /*ignore_hangup=*/true);
  t.WaitQuiet();
  t.Hangup();
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
}

TEST_F(TerminalTest, SyntaxErrorWaitEndsOnAKey) {
  PtyTerminal t;
  StartScript(t, "CLEA\r\nECHO OFF\r\n@ 5,0 SAY 'after'\r\n");
  t.WaitQuiet();
  EXPECT_EQ(t.RowText(1), " Qlix syntax error at line:   4");
  t.Send("k");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_EQ(t.RowText(5), "after");
}

TEST_F(TerminalTest, RedirectedStandardOutputWhileTheMenuIsOnTheTerminal) {
  PtyTerminal t;
  std::string out = (dir_ / "out.txt").string();
  StartScript(t,
              "SET SCREENIO TO DOS\r\n?? 'to the file ─'\r\nSET SCREENIO TO DIRECT\r\n" +
                  std::string(kMenu),
              out);
  t.WaitQuiet();
  EXPECT_EQ(t.CellText(2, 10), "╔");
  t.Send("\x1b[B\x1b[B\r");
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  std::ifstream file(out);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "to the file ─");
}

TEST_F(TerminalTest, DosPathOnTheTerminalKeepsTheCellsColours) {
  PtyTerminal t;
  StartScript(t,
              "CLEA\r\nSET COLOR TO 31\r\n@ 1,0 SAY 'xxxx'\r\nSET COLOR TO 7\r\n@ 1,0\r\n"
              "SET SCREENIO TO DOS\r\n?? 'ab'\r\nQUIT\r\n");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_EQ(t.RowText(1), "abxx");
  EXPECT_EQ(t.Colours(1, 0).background, 4);
}

TEST_F(TerminalTest, ShellScriptBranchesOnTheExitCode) {
  std::string script = Write("menu.sh",
                             "#!/bin/bash\n"
                             "\"$QLIX\" \"$0\"\n"
                             "case $? in\n"
                             "  1) echo 'branch one' ;;\n"
                             "  2) echo 'branch two' ;;\n"
                             "  *) echo 'branch other' ;;\n"
                             "esac\n"
                             "read -r line\n"
                             "exit 7\n"
                             "PROC\n"
                             "CLEA\n"
                             "@ 4,20 PROMPT 'One'\n"
                             "@ 5,20 PROMPT 'Two'\n"
                             "@ 10,0\n"
                             "MENU\n");
  setenv("QLIX", QLIX_BINARY, 1);
  PtyTerminal t;
  t.Start({"/bin/bash", script}, dir_.string());
  t.WaitQuiet();
  t.Send("\x1b[B\r");
  t.WaitQuiet();
  t.Send("typed line\r");  // the shell reads a line in cooked mode: the modes are back
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  bool found = false;
  for (int r = 0; r < 25; ++r)
    found = found || t.RowText(r).find("branch two") != std::string::npos;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace qlix::e2e
