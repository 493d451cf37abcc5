// The built program on a pseudo-terminal with a real terminal emulator:
// what a person would see, the keys they type, and the modes afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/terminal_test.h"

namespace qlix::e2e {
namespace {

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
  EXPECT_EQ(ExitCode(t), 2);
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
    EXPECT_EQ(ExitCode(t), c.exit_code) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(TerminalTest, WithoutClearTheScriptContinuesAtTheFoundCursor) {
  PtyTerminal t;
  t.Preload("before 1\r\nbefore 2\r\nprompt$ ");
  StartScript(t, "?? 'abc'\r\n? 'next'\r\nQUIT\r\n");
  EXPECT_EQ(ExitCode(t), 0);
  EXPECT_EQ(t.RowText(0), "before 1");
  EXPECT_EQ(t.RowText(1), "before 2");
  EXPECT_EQ(t.RowText(2), "prompt$ abc");
  EXPECT_EQ(t.RowText(3), "next");
  EXPECT_EQ(t.CursorRow(), 3);
  EXPECT_EQ(t.CursorColumn(), 4);
}

// Without CLEA the model's 25 rows end at the terminal row of the cursor
// (kept on the terminal): what is above or below them stays, and scrolling
// moves only them.
TEST_F(TerminalTest, TheModelLiesOnTheRowsThatEndAtTheCursor) {
  auto lines = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
  };
  struct Case {
    const char* name;
    int rows, columns;
    std::string preload, statements;
    std::vector<std::pair<int, std::string>> shown;  // terminal row, its text
  } cases[] = {
      {"undrawn cells stay and scroll",
       25,
       80,
       lines(24),
       "@ 24,0 SAY 'last'\r\n? 'one'\r\n? 'two'\r\nQUIT\r\n",
       {{0, "line 2"}, {21, "line 23"}, {22, "last"}, {23, "one"}, {24, "two"}}},
      {"a taller terminal",
       40,
       100,
       lines(30),
       "@ 0,0 SAY 'top'\r\n@ 24,0 SAY 'bottom'\r\nQUIT\r\n",
       {{5, "line 5"}, {6, "tope 6"}, {30, "bottom"}}},
      {"a taller terminal scrolls only the model's rows",
       40,
       80,
       lines(30) + "\x1b[35;1Hbelow\x1b[31;1H",
       "@ 24,0 SAY 'x'\r\n? 'y'\r\nQUIT\r\n",
       {{5, "line 5"}, {6, "line 7"}, {29, "x"}, {30, "y"}, {34, "below"}}},
      {"300 rows, the cursor on row 280",
       300,
       80,
       "\x1b[281;1H",
       "@ 0,0 SAY 'top'\r\n@ 24,0 SAY 'bottom'\r\nQUIT\r\n",
       {{256, "top"}, {280, "bottom"}}},
  };
  for (const Case& c : cases) {
    PtyTerminal t(c.rows, c.columns);
    t.Preload(c.preload);
    StartScript(t, c.statements);
    ASSERT_TRUE(WIFEXITED(t.WaitExit())) << c.name;
    for (const auto& [row, text] : c.shown)
      EXPECT_EQ(t.RowText(row), text) << c.name << ", row " << row;
  }
}

// On a terminal smaller than the screen every cell that holds something is
// seen where the rows allow, and the highlighted entry always.
// A list on a terminal: the window scrolls to keep the highlight in view,
// the marks come and go, and a smaller terminal still shows the highlight.
TEST_F(TerminalTest, AListScrollsInItsWindow) {
  std::string script = "CLEA\r\n@ 1,3 TO 8,30\r\n@ 2,4 LIST 7,29\r\n";
  for (int i = 1; i <= 40; ++i)
    script += "@ " + std::to_string(i + 1) + ",4 PROMPT 'log" + std::to_string(100 + i) + "'\r\n";
  script += "@ 20,0 SAY 'footer'\r\nMENU\r\n";
  {
    PtyTerminal t;
    StartScript(t, script);
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(2), "   │log101                    │");
    EXPECT_EQ(t.CellText(7, 30), "▼");
    t.Send("\x1b[F");  // End
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(2), "   │log135                    ▲");
    EXPECT_EQ(t.RowText(7), "   │log140                    │");
    EXPECT_EQ(t.Colours(7, 4).background, 7);  // the highlight, in view
    t.Send("\x1b[5~");                         // PgUp
    t.WaitQuiet();
    EXPECT_EQ(t.Colours(2, 4).background, 7);
    EXPECT_EQ(t.RowText(2), "   │log134                    ▲");
    t.Send("\r");
    EXPECT_EQ(ExitCode(t), 34);
  }
  {  // 80x6: the window's rows count as used, and the highlight stays in view
    PtyTerminal t(6, 80);
    StartScript(t, script);
    t.WaitQuiet();
    t.Send("\x1b[6~\x1b[6~");  // PgDn twice
    t.WaitQuiet();
    bool highlighted = false;
    for (int row = 0; row < 6; ++row)
      if (t.RowText(row).find("log113") != std::string::npos)
        highlighted = t.Colours(row, 4).background == 7;
    EXPECT_TRUE(highlighted);
    t.Send("\r");
    EXPECT_EQ(ExitCode(t), 13);
  }
}

// A list as wide as the screen moves its rows in a scroll region of their
// own: what the terminal shows is the window as the model holds it.
TEST_F(TerminalTest, AWholeWidthListScrollsInARegion) {
  std::string script = "CLEA\r\n@ 0,0 SAY 'title'\r\n@ 20,0 SAY 'footer'\r\n@ 2,0 LIST 10,79\r\n";
  for (int i = 1; i <= 30; ++i)
    script += "@ " + std::to_string(i + 1) + ",0 PROMPT 'entry " + std::to_string(i * 7919 % 1000) +
              " of " + std::to_string(i) + "'\r\n";
  script += "MENU\r\n";
  PtyTerminal t;
  StartScript(t, script);
  t.WaitQuiet();
  auto expect_window = [&](int first, const char* when) {
    for (int row = 2; row <= 10; ++row) {
      int i = first + row - 2;
      std::string text = "entry " + std::to_string(i * 7919 % 1000) + " of " + std::to_string(i);
      EXPECT_EQ(t.RowText(row).substr(0, text.size()), text) << when << " row " << row;
    }
    EXPECT_EQ(t.RowText(0), "title") << when;
    EXPECT_EQ(t.RowText(20), "footer") << when;
  };
  for (int i = 0; i < 12; ++i) t.Send("\x1b[B");  // twelve Downs: three rows scrolled
  t.WaitQuiet();
  expect_window(5, "after Down");
  EXPECT_EQ(t.Colours(10, 0).background, 7);
  t.Send("\x1b[F");  // End
  t.WaitQuiet();
  expect_window(22, "after End");
  EXPECT_EQ(t.CellText(2, 79), "▲");
  for (int i = 0; i < 11; ++i) t.Send("\x1b[A");  // up past the window's top: two rows back
  t.WaitQuiet();
  expect_window(19, "after Up");
  t.Send("\r");
  EXPECT_EQ(ExitCode(t), 19);
}

TEST_F(TerminalTest, SmallTerminalsLeaveOutEmptyRowsAndFollowTheHighlight) {
  {  // 80x24: a status line on row 24 and one empty row between
    PtyTerminal t(24, 80);
    StartScript(
        t,
        "CLEA\r\n@ 0,0 SAY 'Title'\r\n@ 10,5 SAY 'middle'\r\n@ 24,0 SAY 'Press Esc to cancel'\r\n"
        "@ 12,5 PROMPT 'Edit'\r\n@ 13,5 PROMPT 'Print'\r\nMENU\r\n");
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(0), "Title");
    EXPECT_EQ(t.RowText(23), "Press Esc to cancel");  // row 24 on the last row
    EXPECT_TRUE(t.Shows("     middle"));
    EXPECT_EQ(t.Colours(12, 5).background,
              7);  // the highlight, one row up: rows 1-23 lost one empty row
    t.Send("\x1b\x1b");
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  }
  {  // the demo on 60x20: its texts and the highlighted entry on the terminal
    PtyTerminal t(20, 60);
    t.before_exec = [] { setenv("QLIX", QLIX_BINARY, 1); };
    t.Start({"/bin/sh", (fs::path(QLIX_SOURCE_DIR) / "examples" / "demo.sh").string()},
            dir_.string());
    t.WaitQuiet();
    EXPECT_TRUE(t.Shows("What shall we do?"));
    EXPECT_TRUE(t.Shows("Qlix demo"));
    EXPECT_TRUE(t.Shows("Up/Down, a first letter or a digit, Enter."));
    EXPECT_TRUE(t.Shows("Change the file in your editor"));  // the highlighted entry's message
    bool highlighted = false;
    for (int row = 0; row < 20; ++row)
      if (std::size_t at = t.RowText(row).find(" Edit"); at != std::string::npos)
        highlighted = t.Colours(row, static_cast<int>(at) + 1).background == 7;
    EXPECT_TRUE(highlighted);
    t.Send("\x1b\x1b");
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  }
  {  // a wide character that the column window cuts shows a blank, not '?'
    PtyTerminal t(25, 41);
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "漢";
    StartScript(t, "CLEA\r\n@ 3,0 SAY '" + wide + "'\r\n@ 5,0 PROMPT 'Edit'\r\nMENU\r\n");
    t.WaitQuiet();
    EXPECT_TRUE(t.Shows("漢漢漢"));
    EXPECT_FALSE(t.Shows("?"));
    t.Send("\x1b\x1b");
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  }
  {  // twelve entries on 40x10: the highlighted one is on the terminal after every key
    std::string statements = "CLEA\r\n@ 0,0 SAY 'Pick one'\r\n";
    for (int i = 0; i < 12; ++i)
      statements +=
          "@ " + std::to_string(2 + i * 2) + ",60 PROMPT 'Entry " + std::to_string(i + 1) + "'\r\n";
    PtyTerminal t(10, 40);
    StartScript(t, statements + "MENU\r\n");
    t.WaitQuiet();
    for (int step = 0; step <= 12; ++step) {
      std::string wanted = "Entry " + std::to_string(step % 12 + 1);
      bool seen = false;
      for (int row = 0; row < 10; ++row) {
        std::string text = t.RowText(row);
        std::size_t at = text.find(wanted);
        if (at != std::string::npos &&
            (text.size() == at + wanted.size() || text[at + wanted.size()] == ' '))
          seen = t.Colours(row, static_cast<int>(at)).background == 7;
      }
      EXPECT_TRUE(seen) << wanted << " highlighted on the terminal";
      t.Send("\x1b[B");
      t.WaitQuiet(50, 1000);
    }
    t.Send("\r");
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  }
  {  // 80x25 to 80x20 and back under a menu
    PtyTerminal t(25, 80);
    StartScript(t,
                "CLEA\r\n@ 0,0 SAY 'Title'\r\n@ 20,5 PROMPT 'Edit'\r\n@ 22,5 PROMPT 'Exit'\r\n"
                "@ 24,0 SAY 'status'\r\nMENU\r\n");
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(24), "status");
    t.Resize(20, 80);
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(0), "Title");
    EXPECT_EQ(t.RowText(19), "status");
    EXPECT_TRUE(t.Shows("     Edit"));
    t.Resize(25, 80);
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(24), "status");
    EXPECT_EQ(t.RowText(20), "     Edit");
    EXPECT_EQ(t.Colours(20, 5).background, 7);
    t.Send("\r");
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  }
}

TEST_F(TerminalTest, SmallerTerminalShowsWhatFits) {
  PtyTerminal t(10, 40);
  StartScript(t, "CLEA\r\n@ 2,2 TO 20,70\r\n@ 1,30 SAY 'abcdefghijklmnop'\r\n" +
                     std::string(kMenu).substr(6));
  t.WaitQuiet();
  EXPECT_EQ(t.CellText(2, 2), "┌");
  EXPECT_EQ(t.RowText(1).substr(30), "abcdefghij");
  t.Send("\r");
  EXPECT_EQ(ExitCode(t), 1);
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
  EXPECT_EQ(ExitCode(t), 1);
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
  EXPECT_EQ(ExitCode(t), 255);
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
  EXPECT_EQ(ExitCode(t), 3);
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
  EXPECT_EQ(ExitCode(t), 7);
  bool found = false;
  for (int r = 0; r < 25; ++r)
    found = found || t.RowText(r).find("branch two") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(TerminalTest, CursorHiddenBeforeTheRunIsShownWhenAskedFor) {
  for (const char* statements : {"SET CURSOR ON\r\nQUIT\r\n", "@ 1,1 PROMPT 'a'\r\nMENU\r\n"}) {
    PtyTerminal t;
    t.Preload("\x1b[?25l");  // a program before this one hid the cursor
    ASSERT_FALSE(t.CursorVisible());
    StartScript(t, statements);
    t.WaitQuiet();
    t.Send("\r");
    ASSERT_TRUE(WIFEXITED(t.WaitExit())) << statements;
    EXPECT_TRUE(t.CursorVisible()) << statements;
  }
  PtyTerminal t;  // a script that never touches the cursor sends nothing about it
  t.Preload("\x1b[?25l");
  StartScript(t, "CLEA\r\n?? 'x'\r\nQUIT\r\n");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_FALSE(t.CursorVisible());
}

TEST_F(TerminalTest, SignalShowsTheCursorAndResetsTheColours) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    PtyTerminal t;
    StartScript(t, "CLEA\r\nSET CURSOR OFF\r\nSET COLOR TO 31\r\n?? 'x'\r\nECHO\r\n");
    t.WaitQuiet();
    ASSERT_FALSE(t.CursorVisible());
    t.Signal(signal_number);
    int status = t.WaitExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_number;
    EXPECT_TRUE(t.CursorVisible()) << signal_number;
    int row = t.CursorRow(), column = t.CursorColumn();
    t.Preload("s");  // what the shell writes next comes in its own colours
    EXPECT_EQ(t.Colours(row, column).foreground, -1) << signal_number;
    EXPECT_EQ(t.Colours(row, column).background, -1) << signal_number;
  }
}

// Every end hands the shell its colours and a cursor: QUIT after SET CURSOR
// OFF, a run-time error (its message stays, the cursor below it), and a stop.
TEST_F(TerminalTest, EveryEndGivesTheShellItsColoursAndTheCursor) {
  struct Case {
    const char* statements;
    const char* shown;  // what stays on the screen
  } cases[] = {
      {"SET COLOR TO 31\r\nCLEA\r\nSET CURSOR OFF\r\n@ 5,5 SAY 'x'\r\nQUIT\r\n", "x"},
      {"SET COLOR TO 31\r\nCLEA\r\nSET CURSOR OFF\r\n@ 5,5 SAY 'x'\r\nMENU\r\n",
       "BRIXT Runtime: Error #000310"},
  };
  for (const Case& c : cases) {
    PtyTerminal t;
    StartScript(t, c.statements);
    ASSERT_TRUE(WIFEXITED(t.WaitExit())) << c.statements;
    EXPECT_TRUE(t.Shows(c.shown)) << c.statements;
    EXPECT_TRUE(t.CursorVisible()) << c.statements;
    int row = t.CursorRow(), column = t.CursorColumn();
    t.Preload("s");
    EXPECT_EQ(t.Colours(row, column).foreground, -1) << c.statements;
    EXPECT_EQ(t.Colours(row, column).background, -1) << c.statements;
  }
  // The run-time error's message keeps its place, the line on standard error
  // below it, and the cursor below that.
  PtyTerminal t;
  StartScript(t, "CLEA\r\nMENU\r\n");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_EQ(t.RowText(1), "BRIXT Runtime: Error #000310");
  EXPECT_EQ(t.RowText(3).substr(0, 25), "qlix: run-time error 310:");
  EXPECT_EQ(t.CursorRow(), 4);
}

// TERM=dumb with the keys from a pipe: the plain console, writing on the terminal.
TEST_F(TerminalTest, PlainConsoleOnATerminalShowsControlBytesAsGlyphs) {
  for (const char* statements : {"?? '\x1b[2J\x1b[41mX\x7f'\r\nQUIT\r\n",
                                 "SET SCREENIO TO DOS\r\n?? '\x1b[2J\x1b[41mX\x7f'\r\nQUIT\r\n"}) {
    PtyTerminal t;
    t.Preload("keep\r\n");
    t.before_exec = [] {
      setenv("TERM", "dumb", 1);
      int null = open("/dev/null", O_RDONLY);
      dup2(null, 0);
    };
    StartScript(t, statements);
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
    EXPECT_EQ(t.RowText(0), "keep") << statements;  // not cleared
    EXPECT_TRUE(t.Shows("←[2J←[41mX⌂")) << statements;
    EXPECT_EQ(t.Colours(1, 10).background, -1) << statements;
  }
}

// Line mode on a terminal: no escape sequence, the entries as a numbered
// list, answers as lines in the terminal's own line editing.
TEST_F(TerminalTest, LineModeSpeaksAndReadsLines) {
  struct Case {
    const char* variable;
    const char* value;
    const char* answer;
    int exit_code;
  } cases[] = {
      {"QLIX_ACCESSIBLE", "1", "2\r", 2},
      {"ACCESSIBLE", "1", "2\r", 2},
      {"TERM", "dumb", "2\r", 2},
      {"QLIX_ACCESSIBLE", "1", "p\r", 2},
      {"QLIX_ACCESSIBLE", "1", "\r", 1},
      {"QLIX_ACCESSIBLE", "1", "\x1b\r", 255},
      {"QLIX_ACCESSIBLE", "1", "\x04", 255},  // Ctrl-D: the end of input
      {"QLIX_ACCESSIBLE", "1", "9\r1\r", 1},
  };
  for (const Case& c : cases) {
    PtyTerminal t;
    t.before_exec = [&c] { setenv(c.variable, c.value, 1); };
    StartScript(t,
                "CLEA\r\n@ 0,2 SAY 'Title'\r\n@ 2,10 TO 6,40 DOUBLE\r\n@ 3,20 PROMPT 'Edit'\r\n"
                "@ 4,20 PROMPT 'Print'\r\nMENU\r\n");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("Type 1 to 2 and Enter"); }, 5000)) << c.variable;
    EXPECT_TRUE(t.Shows("  1. Edit (default)")) << c.variable;
    EXPECT_TRUE(t.Shows("  2. Print")) << c.variable;
    EXPECT_EQ(t.RowText(0), "Title") << c.variable;
    t.Send(c.answer);
    EXPECT_EQ(ExitCode(t), c.exit_code) << c.variable << " " << c.answer;
    EXPECT_EQ(t.received().find('\x1b'), std::string::npos) << c.variable << ": an escape sequence";
  }
}

// What the person sees is what is answered: keys that edit the line where
// the cursor is, steps through the entries, control keys dropped unseen.
TEST_F(TerminalTest, LineModeKeysEditAndStepAsAShellsLineDoes) {
  struct Case {
    const char* keys;
    int exit_code;
    const char* shown;  // on the question's row at the end
  } cases[] = {
      {"th\x01\x01\x7f\x7f\r", 1, "0 cancels."},     // Ctrl-A dropped, both letters erased
      {"2\x04\r", 2, "0 cancels. 2"},                // Ctrl-D on a typed line does nothing
      {"xtwo\x1b[H\x1b[3~\r", 2, "0 cancels. two"},  // Home, Delete
      {"trx\x7f"
       "e\x1b[D\x1b[Dh\x1b[C\x1b[Fe\r",
       3, "0 cancels. three"},                                 // Left, Right, End
      {"\x1b[B\r", 2, "0 cancels. 2. Two"},                    // Down steps to the next entry
      {"\x1b[B\x1b[B\x1b[B\x1b[A\r", 2, "0 cancels. 2. Two"},  // no step past the end
      {"\x1bOP2\r", 2, "0 cancels. 2"},                        // F1 dropped unseen
      {"\xe6\xbc\xa2\x7f"
       "2\r",
       2, "0 cancels. 2"},  // a wide character erased whole
  };
  for (const Case& c : cases) {
    PtyTerminal t;
    t.before_exec = [] { setenv("QLIX_ACCESSIBLE", "1", 1); };
    StartScript(t,
                "@ 3,20 PROMPT 'One'\r\n@ 4,20 PROMPT 'Two'\r\n@ 5,20 PROMPT 'Three'\r\nMENU\r\n");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 5000)) << c.keys;
    int question_row = t.CursorRow();
    t.Send(c.keys);
    EXPECT_EQ(ExitCode(t), c.exit_code) << c.keys;
    std::string row = t.RowText(question_row);
    EXPECT_EQ(row.substr(row.find("0 cancels.")), c.shown) << c.keys;
    EXPECT_EQ(t.received().find('\x1b'), std::string::npos) << c.keys << ": an escape echoed";
  }
  PtyTerminal t;  // a lone Esc cancels at once
  t.before_exec = [] { setenv("QLIX_ACCESSIBLE", "1", 1); };
  StartScript(t, "@ 3,20 PROMPT 'One'\r\n@ 4,20 PROMPT 'Two'\r\nMENU\r\n");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 5000));
  t.Send("\x1b");
  EXPECT_EQ(ExitCode(t), 255);
  EXPECT_TRUE(t.Shows("Cancelled."));
}

// After a stop and a continue the question comes again with what was typed.
TEST_F(TerminalTest, LineModeKeepsWhatWasTypedOverAStop) {
  PtyTerminal t;
  t.before_exec = [] { setenv("QLIX_ACCESSIBLE", "1", 1); };
  StartScript(t, "SET DEFAULT TO 2\r\n@ 3,20 PROMPT 'One'\r\n@ 4,20 PROMPT 'Two'\r\nMENU\r\n");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 5000));
  t.Send("1");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels. 1"); }, 2000));
  t.Signal(SIGSTOP);
  t.Signal(SIGCONT);
  ASSERT_TRUE(t.WaitUntil(
      [&] { return t.CursorRow() > 0 && t.RowText(t.CursorRow()).ends_with("0 cancels. 1"); },
      3000));
  t.Send("\r");
  EXPECT_EQ(ExitCode(t), 1);
  EXPECT_TRUE(t.Shows("Picked: One."));
}

// A person's line mode: the timeout as the person's factor sets it (1 keeps
// the script's), else at least 20 seconds.
void PersonsLineMode(int factor) {
  setenv("QLIX_ACCESSIBLE", "1", 1);
  if (factor > 0) setenv("QLIX_TIMEOUT_FACTOR", std::to_string(factor).c_str(), 1);
}

TEST_F(TerminalTest, LineModeTimeoutStartsAgainAfterAStop) {
  PtyTerminal t;
  t.before_exec = [] { PersonsLineMode(1); };
  StartScript(t, "SET TIMEOUT TO 2\r\n@ 3,20 PROMPT 'Edit'\r\n@ 4,20 PROMPT 'Print'\r\nMENU\r\n");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("In 2 seconds: Edit."); }, 5000));
  t.Signal(SIGSTOP);
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  t.Signal(SIGCONT);
  EXPECT_EQ(t.WaitExit(1000), -1) << "the question was gone on the user's return";
  EXPECT_EQ(ExitCode(t, 3000), 1);
}

// The first key typed stops the countdown: the person takes the time they
// need. The line is edited with the terminal's own keys.
TEST_F(TerminalTest, LineModeTheFirstKeyStopsTheTimeout) {
  {
    PtyTerminal t;
    t.before_exec = [] { PersonsLineMode(1); };
    StartScript(t, "SET TIMEOUT TO 1\r\n@ 3,20 PROMPT 'Edit'\r\n@ 4,20 PROMPT 'Print'\r\nMENU\r\n");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 5000));
    t.Send("x");  // no Enter yet
    EXPECT_EQ(t.WaitExit(2500), -1) << "the timeout fired after a key";
    t.Send(
        "\x7f"
        "2\r");  // the terminal's erase key, then the answer
    EXPECT_EQ(ExitCode(t), 2);
    EXPECT_TRUE(t.Shows("0 cancels. 2"));  // echoed as typed, the x erased
    EXPECT_TRUE(t.Shows("Picked: Print."));
  }
  {
    PtyTerminal t;  // a wrong answer stops it too: no timeout fires after it
    t.before_exec = [] { PersonsLineMode(1); };
    StartScript(t, "SET TIMEOUT TO 1\r\n@ 3,20 PROMPT 'Edit'\r\n@ 4,20 PROMPT 'Print'\r\nMENU\r\n");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 5000));
    t.Send("x\r");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("No entry \"x\"."); }, 2000));
    EXPECT_EQ(t.WaitExit(2500), -1) << "the timeout fired after a wrong answer";
    t.Send("2\r");
    EXPECT_EQ(ExitCode(t), 2);
  }
  {
    PtyTerminal t;  // without a factor a person gets at least 20 seconds
    t.before_exec = [] { PersonsLineMode(0); };
    StartScript(t, "SET TIMEOUT TO 5\r\n@ 3,20 PROMPT 'Edit'\r\n@ 4,20 PROMPT 'Print'\r\nMENU\r\n");
    EXPECT_TRUE(
        t.WaitUntil([&] { return t.Shows("In 20 seconds: Edit. Any key stops this."); }, 5000));
    t.Send("\r");
    EXPECT_EQ(ExitCode(t), 1);
  }
  PtyTerminal t;  // without a key the timeout picks the default
  t.before_exec = [] { PersonsLineMode(1); };
  StartScript(t, "SET TIMEOUT TO 1\r\n@ 3,20 PROMPT 'Edit'\r\n@ 4,20 PROMPT 'Print'\r\nMENU\r\n");
  EXPECT_EQ(ExitCode(t, 5000), 1);
  EXPECT_TRUE(t.Shows("Time is up: Edit."));
  EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart()));
}

TEST_F(TerminalTest, RedrawAfterAClearClearsTheWholeTerminal) {
  PtyTerminal t(25, 100);
  StartScript(t, kMenu);
  t.WaitQuiet();
  t.Resize(25, 60);
  t.WaitQuiet();
  t.Resize(25, 100);
  t.Preload("\x1b[4;90Hleft over");  // what a reflow can leave right of the screen
  t.WaitQuiet();
  EXPECT_FALSE(t.Shows("left over"));
  EXPECT_EQ(t.CellText(2, 10), "╔");
  t.Send("\r");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
}

TEST_F(TerminalTest, TimeoutPicksTheDefaultAndAKeyStopsIt) {
  const std::string menu =
      "SET DEFAULT TO 2\r\nSET TIMEOUT TO 1\r\n@ 1,1 PROMPT 'Edit'\r\n"
      "@ 2,1 PROMPT 'Print'\r\n@ 3,1 PROMPT 'Exit'\r\nMENU\r\n";
  {
    PtyTerminal t;
    StartScript(t, menu);
    EXPECT_EQ(ExitCode(t, 10000), 2);  // no key: the timeout fires
  }
  PtyTerminal t;
  StartScript(t, menu);
  t.WaitQuiet();
  t.Send("\x1b[B");  // a key at once: the menu waits for the user from then on
  t.WaitQuiet(1500);
  EXPECT_FALSE(t.Exited());
  t.Send("\r");
  EXPECT_EQ(ExitCode(t), 3);
}

TEST_F(TerminalTest, EscDelayZeroEndsTheMenuOnALoneEsc) {
  PtyTerminal t;
  t.before_exec = [] { setenv("ESCDELAY", "0", 1); };
  StartScript(t, kMenu);
  t.WaitQuiet();
  t.Send("\x1b");
  EXPECT_EQ(ExitCode(t), 255);
}

// The SGR parameters in a byte stream, each sequence's split at ';'.
std::vector<int> SgrParameters(const std::string& bytes) {
  std::vector<int> parameters;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 2)) {
    std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    std::stringstream list(bytes.substr(at + 2, end - at - 2));
    for (std::string number; std::getline(list, number, ';');)
      parameters.push_back(number.empty() ? 0 : std::stoi(number));
  }
  return parameters;
}

// NO_COLOR: no colour parameter at all, and the highlighted entry stands apart
// in reverse or normal whatever the colours the script chose.
TEST_F(TerminalTest, NoColourSendsLooksAndKeepsTheHighlightApart) {
  // The highlighted entry is always the one reversed, whatever the colours:
  // the emphasis never points the wrong way.
  struct Case {
    const char* colours;
    bool highlight_reversed;
  } cases[] = {
      {"", true},                                       // 07h and 70h
      {"SET COLOR TO 31\r\n", true},                    // 1Fh: bold; 70h: reverse
      {"SET COLOR TO 7\r\nSET ICOLOR TO 7\r\n", true},  // the same colour
      {"SET COLOR TO 112\r\nSET ICOLOR TO 112\r\n", true},
      {"SET COLOR TO 15\r\nSET ICOLOR TO 7\r\n", true},
      {"SET COLOR TO 112\r\nSET ICOLOR TO 7\r\n", true},  // plain entries in 112: never reversed
      {"SET COLOR TO 31\r\nSET ICOLOR TO 78\r\n", true},
  };
  for (const Case& c : cases) {
    PtyTerminal t;
    t.before_exec = [] { setenv("NO_COLOR", "1", 1); };
    StartScript(t, std::string("CLEA\r\n") + c.colours +
                       "@ 2,2 PROMPT 'Edit'\r\n@ 3,2 PROMPT 'Print'\r\n"
                       "@ 0,0 SAY 'Title'\r\nMENU\r\n");
    t.WaitQuiet();
    for (int parameter : SgrParameters(t.received()))
      EXPECT_TRUE(parameter == 0 || parameter == 1 || parameter == 5 || parameter == 7 ||
                  parameter == 39 || parameter == 49)
          << c.colours << ": SGR " << parameter;
    EXPECT_EQ(t.Colours(2, 2).reverse, c.highlight_reversed) << c.colours;
    EXPECT_EQ(t.Colours(3, 2).reverse, !c.highlight_reversed) << c.colours;
    t.Send("\x1b[B");
    t.WaitQuiet();
    EXPECT_EQ(t.Colours(3, 2).reverse, c.highlight_reversed) << c.colours << ": after Down";
    EXPECT_EQ(t.Colours(2, 2).reverse, !c.highlight_reversed) << c.colours << ": after Down";
    t.Send("\r");
    ASSERT_TRUE(WIFEXITED(t.WaitExit())) << c.colours;
    // The last frame keeps the looks the menu showed.
    EXPECT_EQ(t.Colours(3, 2).reverse, c.highlight_reversed) << c.colours << ": at the end";
    EXPECT_EQ(t.Colours(2, 2).reverse, !c.highlight_reversed) << c.colours << ": at the end";
  }
}

// The caller's next output goes below the message, not over it.
TEST_F(TerminalTest, CursorStaysBelowTheRunTimeErrorMessage) {
  Write("s.BAT", "PROC\r\n@ 10,5 SAY 'text'\r\nMENU\r\n");
  PtyTerminal t;
  t.Start({"/bin/sh", "-c", "\"$0\" s; echo AFTER", QLIX_BINARY}, dir_.string());
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  int message_row = -1, after_row = -1;
  for (int row = 0; row < 25; ++row) {
    if (t.RowText(row) == "BRIXT Runtime: Error #000310") message_row = row;
    if (t.RowText(row) == "AFTER") after_row = row;
  }
  ASSERT_NE(message_row, -1);
  // The line on standard error comes once the terminal is handed back: below
  // the message, after the colours are given back.
  EXPECT_EQ(t.RowText(message_row + 2),
            "qlix: run-time error 310: MENU without any PROMPT (line 3)");
  EXPECT_EQ(after_row, message_row + 3);
  const std::string& out = t.received();
  EXPECT_LT(out.rfind("\x1b[0m"), out.find("qlix: run-time error"));
}

// Menus built at run time: the script from a pipe or a here-document, the
// keys from the terminal.
TEST_F(TerminalTest, ScriptFromAStreamTakesItsKeysFromTheTerminal) {
  const std::string menu = "PROC\n@ 1,1 PROMPT \"A\"\n@ 2,1 PROMPT \"B\"\nMENU\n";
  const std::string commands[] = {
      "\"$0\" <(printf '" +
          std::string("PROC\\n@ 1,1 PROMPT \"A\"\\n@ 2,1 PROMPT \"B\"\\nMENU\\n") + "')",
      "\"$0\" /dev/stdin <<EOF\n" + menu + "EOF\n",
  };
  for (const std::string& command : commands) {
    PtyTerminal t;
    t.Start({"/bin/bash", "-c", command, QLIX_BINARY}, dir_.string());
    t.WaitQuiet();
    EXPECT_TRUE(t.Shows("B")) << command;
    t.Send("\x1b[B\r");
    EXPECT_EQ(ExitCode(t), 2) << command;
  }
}

TEST_F(TerminalTest, TheReferencesHereDocumentMenuPicksWithTheKeys) {
  std::ifstream in(fs::path(QLIX_SOURCE_DIR) / "docs" / "REFERENCE.md");
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t marker = readme.find("<!-- here-document example -->");
  ASSERT_NE(marker, std::string::npos);
  std::size_t start = readme.find("```sh\n", marker) + 6;
  std::string example = readme.substr(start, readme.find("```\n", start) - start);
  Write("logs.sh", example);
  Write("a.log", "");
  Write("b.log", "");
  PtyTerminal t;
  t.before_exec = [] {
    std::string path = fs::path(QLIX_BINARY).parent_path().string() + ":" + getenv("PATH");
    setenv("PATH", path.c_str(), 1);
  };
  t.Start({"/bin/sh", "logs.sh"}, dir_.string());
  t.WaitQuiet();
  EXPECT_EQ(t.RowText(3), "    b.log");
  t.Send("\x1b[B\r");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_TRUE(t.Shows("You picked: b.log"));
}

// The reference's example over 200 log files: a window of 21 rows with the
// marks, End and PgUp, typing to find, a default below the first page, and
// the line mode's reading of all 200.
TEST_F(TerminalTest, TheReferencesHereDocumentMenuListsTwoHundredLogs) {
  std::ifstream in(fs::path(QLIX_SOURCE_DIR) / "docs" / "REFERENCE.md");
  std::string reference((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start =
      reference.find("```sh\n", reference.find("<!-- here-document example -->")) + 6;
  std::string example = reference.substr(start, reference.find("```\n", start) - start);
  Write("logs.sh", example);
  for (int i = 1; i < 200; ++i) {
    std::string n = std::to_string(1000 + i).substr(1);
    Write("log" + n + ".log", "");
  }
  Write("report.log", "");
  auto path = [] {
    std::string p = fs::path(QLIX_BINARY).parent_path().string() + ":" + getenv("PATH");
    setenv("PATH", p.c_str(), 1);
  };
  {
    PtyTerminal t;
    t.before_exec = path;
    t.Start({"/bin/sh", "logs.sh"}, dir_.string());
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(2), "    log001.log");
    const std::string gap(47, ' ');  // to the marks' column, 61
    EXPECT_EQ(t.RowText(22), "    log021.log" + gap + "▼");
    t.Send("\x1b[F");  // End
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(2), "    log180.log" + gap + "▲");
    EXPECT_EQ(t.RowText(22), "    report.log");
    EXPECT_EQ(t.Colours(22, 4).background, 7);
    t.Send("\x1b[5~");  // PgUp: 21 entries up, to log179, at the window's top
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(2), "    log179.log" + gap + "▲");
    EXPECT_EQ(t.Colours(2, 4).background, 7);
    t.Send("rep");
    t.WaitQuiet();
    EXPECT_EQ(t.Colours(22, 4).background, 7);
    t.Send("\r");
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
    EXPECT_TRUE(t.Shows("You picked: report.log"));
  }
  {
    std::string with_default = example;
    with_default.insert(with_default.find("CLEA\n"), "SET DEFAULT TO 150\n");
    Write("default.sh", with_default);
    PtyTerminal t;
    t.before_exec = path;
    t.Start({"/bin/sh", "default.sh"}, dir_.string());
    t.WaitQuiet();
    EXPECT_EQ(t.RowText(22), "    log150.log" + std::string(47, ' ') + "▼");
    EXPECT_EQ(t.Colours(22, 4).background, 7);
    t.Send("\r");
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
    EXPECT_TRUE(t.Shows("You picked: log150.log"));
  }
  {
    PtyTerminal t;
    t.before_exec = [path] {
      path();
      setenv("QLIX_ACCESSIBLE", "1", 1);
      setenv("QLIX_KEYS", "\"200\" Enter", 1);
    };
    t.Start({"/bin/sh", "logs.sh"}, dir_.string());
    ASSERT_TRUE(WIFEXITED(t.WaitExit()));
    EXPECT_TRUE(t.Shows("  199. log199.log"));  // the whole list, in order
    EXPECT_TRUE(t.Shows("  200. report.log"));
    EXPECT_TRUE(t.Shows("You picked: report.log"));
  }
}

// In a locale whose charset is not UTF-8 no byte from 80h up reaches the
// terminal (there 80h-9Fh are C1 controls that swallow what follows): the box
// comes through the line-drawing set. A UTF-8 name is taken at its word,
// installed or not.
TEST_F(TerminalTest, TheLocalesCharsetDecidesWhatBytesGoOut) {
  struct Case {
    const char* lc_all;
    const char* lang;
    bool seven_bit;
  } cases[] = {{"C", nullptr, true}, {"", "en_US.ISO-8859-1", true}, {"", "xx_YY.UTF-8", false}};
  for (const Case& c : cases) {
    PtyTerminal t;
    t.before_exec = [&c] {
      setenv("LC_ALL", c.lc_all, 1);
      if (c.lang) setenv("LANG", c.lang, 1);
    };
    std::string menu = kMenu;
    StartScript(t, menu.insert(menu.find("MENU\r\n"), "@ 20,0 SAY '\x82t\xE9'\r\n"));
    t.WaitQuiet();
    t.Send("\x1b[B\r");
    ASSERT_TRUE(WIFEXITED(t.WaitExit())) << c.lc_all;
    bool high = false;
    for (char byte : t.received()) high = high || static_cast<unsigned char>(byte) >= 0x80;
    EXPECT_EQ(high, !c.seven_bit) << c.lc_all << " " << (c.lang ? c.lang : "");
    EXPECT_EQ(t.CellText(2, 10), c.seven_bit ? "\u250c" : "\u2554") << c.lc_all;  // the corner
    EXPECT_EQ(t.CellText(2, 11), c.seven_bit ? "\u2500" : "\u2550") << c.lc_all;
    EXPECT_EQ(t.CellText(4, 20), "E") << c.lc_all;  // ASCII after the lines
    EXPECT_EQ(t.CellText(20, 0), c.seven_bit ? "e" : "\u00e9") << c.lc_all;
    EXPECT_EQ(t.received().rfind("\x1b(B") != std::string::npos, c.seven_bit) << c.lc_all;
  }
  PtyTerminal t;  // the line mode, too
  t.before_exec = [] {
    setenv("LC_ALL", "C", 1);
    setenv("QLIX_ACCESSIBLE", "1", 1);
  };
  StartScript(t,
              "@ 1,1 SAY 'caf\x82 \xC9\xCD\xBB'\r\n@ 2,1 PROMPT '\x90"
              "dit'\r\nMENU\r\n");
  t.WaitQuiet();
  t.Send("\r");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  for (char byte : t.received()) EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
  EXPECT_TRUE(t.Shows("cafe")) << t.received();
}

// Every language's letters reach the terminal as themselves, a wide
// character in two cells; a 7-bit terminal gets "??" for one, keeping the
// row's columns.
TEST_F(TerminalTest, EveryLanguagesLettersOnTheTerminal) {
  const std::vector<std::string> lines = {
      "Łódź, zażółć gęślą jaźń",
      "Příliš žluťoučký kůň",
      "İstanbul ığdır",
      "Vie\u0323\u0302t Nam",
      "Ελληνικά",
      "Кириллица",
      "עברית",
      "╔═╗ € —",
      "日本語",
      "\U0001F600 ok",
  };
  std::string script = "CLEA\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i)
    script += "@ " + std::to_string(i) + ",0 SAY '" + lines[i] + "'\r\n";
  script += "@ 12,78 SAY '日'\r\n@ 13,79 SAY '本'\r\n@ 16,0 SAY '日本'\r\n@ 16,1 SAY 'x'\r\n";
  script += "@ 18,0 SAY 'ab'\r\n";
  PtyTerminal t;
  StartScript(t, script);
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  std::vector<std::string> shown = lines;
  shown[3] = "Việt Nam";
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(t.RowText(static_cast<int>(i)), shown[i]) << i;
  EXPECT_EQ(t.CellText(12, 78), "日");
  EXPECT_EQ(t.CellText(13, 79), " ");
  EXPECT_EQ(t.CellText(14, 0), "本");
  EXPECT_EQ(t.RowText(16), " x本");  // the other half of 日 blanked
  EXPECT_EQ(t.CellText(9, 3), "o");  // after the emoji's two cells
  PtyTerminal ascii;
  ascii.before_exec = [] { setenv("LC_ALL", "C", 1); };
  StartScript(ascii,
              "CLEA\r\n@ 1,0 SAY '日本 café Ł'\r\n@ 2,0 SAY 'Zażółć gęślą jaźń'\r\n"
              "@ 3,0 SAY 'Tiếng Việt – „ok“…'\r\n");
  ASSERT_TRUE(WIFEXITED(ascii.WaitExit()));
  for (char byte : ascii.received()) EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
  EXPECT_EQ(ascii.RowText(1), "???? cafe L");  // a wide character keeps its two cells
  EXPECT_EQ(ascii.RowText(2), "Zazolc gesla jazn");
  EXPECT_EQ(ascii.RowText(3), "Tieng Viet - \"ok\".");
}

// The countdown on a real terminal: drawn as each second passes and picked at
// 0; a key gives its cells back at once.
TEST_F(TerminalTest, TheCountdownShowsTheSecondsLeft) {
  const std::string menu =
      "CLEA\r\n@ 20,0 SAY 'under'\r\nSET TIMEOUT TO 3\r\nSET DEFAULT TO 2\r\n"
      "@ 20,2 COUNTDOWN 'Print in # s'\r\n@ 5,10 PROMPT 'Edit'\r\n@ 6,10 PROMPT 'Print'\r\n"
      "@ 7,10 PROMPT 'Exit'\r\nMENU\r\n";
  {
    PtyTerminal t;
    StartScript(t, menu);
    for (const char* shown : {"unPrint in 3 s", "unPrint in 2 s", "unPrint in 1 s"})
      EXPECT_TRUE(t.WaitUntil([&] { return t.RowText(20) == shown; }, 3000)) << shown;
    EXPECT_EQ(ExitCode(t), 2);
    EXPECT_EQ(t.RowText(20), "unPrint in 0 s");
  }
  PtyTerminal t;
  StartScript(t, menu);
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(20) == "unPrint in 3 s"; }, 3000));
  t.Send("3");  // a digit: picks entry 3, after the cells came back
  EXPECT_EQ(ExitCode(t), 3);
  EXPECT_EQ(t.RowText(20), "under");
}

// QLIX_KEYS on a terminal: the screen is drawn, the keys come from the
// variable, and what is typed on the terminal is read and dropped.
TEST_F(TerminalTest, KeysFromTheEnvironmentOnATerminal) {
  PtyTerminal t;
  t.before_exec = [] { setenv("QLIX_KEYS", "Wait 0.5 Down Enter", 1); };
  StartScript(t, kMenu);
  t.Send("\x1b[B\x1b[B");  // typed: never taken as keys
  EXPECT_EQ(ExitCode(t), 2);
  EXPECT_TRUE(t.Shows("Title"));
  EXPECT_NE(t.received().find("qlix: keys from QLIX_KEYS"), std::string::npos);
  EXPECT_TRUE(SameModes(t.Modes(), t.ModesAtStart()));
}

// The person's settings for the terminal (ACCESSIBLE, TERM=dumb) never change
// what a test's keys mean: the same keys give the same pick as in CI.
TEST_F(TerminalTest, TestKeysPinTheMode) {
  for (const char* setting : {"ACCESSIBLE=1", "TERM=dumb"}) {
    PtyTerminal t;
    t.before_exec = [setting] {
      putenv(const_cast<char*>(setting));
      setenv("QLIX_KEYS", "p", 1);
    };
    StartScript(t, kMenu);
    EXPECT_EQ(ExitCode(t), 2) << setting;
  }
}

// The reference's test recipe at a terminal, as it runs in CI without one.
TEST_F(TerminalTest, TheTestRecipeWorksAtATerminal) {
  std::ifstream in(fs::path(QLIX_SOURCE_DIR) / "docs" / "REFERENCE.md");
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = page.find("```sh\n", page.find("<!-- test recipe -->")) + 6;
  std::string recipe = page.substr(start, page.find("```\n", start) - start);
  Write("recipe.sh", recipe);
  fs::copy_file(fs::path(QLIX_SOURCE_DIR) / "examples" / "menu.sh", dir_ / "menu.sh");
  fs::permissions(dir_ / "menu.sh", fs::perms::owner_all);
  PtyTerminal t;
  t.before_exec = [] {
    std::string path = fs::path(QLIX_BINARY).parent_path().string() + ":" + getenv("PATH");
    setenv("PATH", path.c_str(), 1);
  };
  t.Start({"/bin/sh", "recipe.sh"}, dir_.string());
  EXPECT_EQ(ExitCode(t, 10000), 0) << t.received();
}

// The person's measure of the timeouts, on a terminal: 0 keeps the menu
// waiting, anything but 0-100 is ignored with one line.
TEST_F(TerminalTest, TheTimeoutFactorIsThePersons) {
  const std::string menu =
      "SET TIMEOUT TO 1\r\n@ 1,1 PROMPT 'Edit'\r\n@ 2,1 PROMPT 'Print'\r\nMENU\r\n";
  {
    PtyTerminal t;
    t.before_exec = [] { setenv("QLIX_TIMEOUT_FACTOR", "0", 1); };
    StartScript(t, menu);
    EXPECT_EQ(t.WaitExit(2000), -1) << "a timeout fired";
    t.Send("\x1b[B\r");
    EXPECT_EQ(ExitCode(t), 2);
  }
  PtyTerminal t;
  t.before_exec = [] { setenv("QLIX_TIMEOUT_FACTOR", "ten", 1); };
  StartScript(t, menu);
  EXPECT_EQ(ExitCode(t, 5000), 1);  // the timeout as the script sets it
  EXPECT_NE(t.received().find("qlix: QLIX_TIMEOUT_FACTOR must be a whole number from 0 to 100; "
                              "ignored"),
            std::string::npos);
}

// A warning about a setting comes once the screen is handed back, so that
// the script's CLEA never wipes it; the refused value is quoted.
TEST_F(TerminalTest, SettingsWarningsComeAfterTheScreen) {
  PtyTerminal t;
  t.before_exec = [] { setenv("QLIX_CODEPAGE", "8500", 1); };
  StartScript(t, "CLEA\r\n@ 1,1 SAY 'drawn'\r\nQUIT\r\n");
  ASSERT_TRUE(WIFEXITED(t.WaitExit()));
  EXPECT_TRUE(t.Shows("drawn"));
  EXPECT_TRUE(t.Shows("qlix: QLIX_CODEPAGE '8500' is not a code page Qlix reads"));
}

// The line mode's switches read as booleans; QLIX_ACCESSIBLE wins when set.
TEST_F(TerminalTest, TheLineModesSwitches) {
  struct Case {
    const char* own;
    const char* shared;
    bool lines;
  } cases[] = {{nullptr, "0", false}, {nullptr, "false", false}, {nullptr, "1", true},
               {"off", "1", false},   {"", "1", true},           {"1", "no", true}};
  for (const Case& c : cases) {
    PtyTerminal t;
    t.before_exec = [&c] {
      if (c.own) setenv("QLIX_ACCESSIBLE", c.own, 1);
      setenv("ACCESSIBLE", c.shared, 1);
    };
    StartScript(t, "@ 1,1 PROMPT 'Edit'\r\nMENU\r\n");
    t.WaitQuiet();
    t.Send("\r");
    EXPECT_EQ(ExitCode(t), 1);
    bool escapes = t.received().find('\x1b') != std::string::npos;
    EXPECT_EQ(escapes, !c.lines) << (c.own ? c.own : "-") << " " << c.shared;
  }
}

// qlix --mode says what a run from the same place gets, also with its output
// captured; the example scripts use it and send no escape in the line mode.
TEST_F(TerminalTest, TheModeAndTheExamplesThatUseIt) {
  struct Case {
    const char* accessible;
    const char* mode;
  } cases[] = {{"", "screen"}, {"1", "line"}};
  for (const Case& c : cases) {
    PtyTerminal t;
    t.before_exec = [&c] {
      setenv("QLIX_ACCESSIBLE", c.accessible, 1);
      std::string path = fs::path(QLIX_BINARY).parent_path().string() + ":" + getenv("PATH");
      setenv("PATH", path.c_str(), 1);
    };
    t.Start({"/bin/sh", "-c", "m=$(qlix --mode); echo \"mode=$m\""}, dir_.string());
    EXPECT_EQ(ExitCode(t), 0);
    EXPECT_TRUE(t.Shows(std::string("mode=") + c.mode)) << c.mode;
  }
  PtyTerminal t;
  t.before_exec = [] {
    setenv("QLIX_ACCESSIBLE", "1", 1);
    std::string path = fs::path(QLIX_BINARY).parent_path().string() + ":" + getenv("PATH");
    setenv("PATH", path.c_str(), 1);
  };
  t.Start({"/bin/sh", (fs::path(QLIX_SOURCE_DIR) / "examples" / "menu.sh").string()},
          dir_.string());
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 5000));
  t.Send("2\r");
  EXPECT_EQ(ExitCode(t), 0);
  EXPECT_TRUE(t.Shows("Print"));
  EXPECT_EQ(t.received().find('\x1b'), std::string::npos) << "an escape sequence in the line mode";
}

// TERM=dumb with the script on standard input (a here-document menu): the
// line mode asks on the terminal, where the keys are.
TEST_F(TerminalTest, ADumbTerminalAsksForAHereDocumentMenu) {
  PtyTerminal t;
  t.before_exec = [] { setenv("TERM", "dumb", 1); };
  t.Start(
      {"/bin/sh", "-c",
       "\"$0\" /dev/stdin <<EOF\nPROC\n@ 1,1 PROMPT \"Edit\"\n@ 2,1 PROMPT \"Print\"\nMENU\nEOF\n",
       QLIX_BINARY},
      dir_.string());
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 5000));
  t.Send("2\r");
  EXPECT_EQ(ExitCode(t), 2);
}

}  // namespace
}  // namespace qlix::e2e
