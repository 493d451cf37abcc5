// The Windows build under Wine, run by a real cmd.exe from a batch file on a
// pseudo-terminal, so that Wine gives it a real console; the screen is read
// by a terminal emulator. Skipped where Wine or the Windows build is missing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "e2e/pty_terminal.h"

namespace qlix::e2e {
namespace {

namespace fs = std::filesystem;

const char* kWine = "/usr/bin/wine";

// Gives each test its own folder under the temporary directory, with copies of the program and
// demo.bat. The process number and the test's name are in the folder's name, so that tests running
// side by side do not overwrite each other's scripts.
class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* exe = std::getenv("QLIX_EXE");
    if (!exe || !fs::exists(exe) || !fs::exists(kWine)) GTEST_SKIP() << "needs QLIX_EXE and Wine";
    dir_ = fs::temp_directory_path() /
           ("qlix_windows_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    fs::copy_file(exe, dir_ / "qlix.exe");
    fs::copy_file(fs::path(QLIX_SOURCE_DIR) / "examples" / "demo.bat", dir_ / "demo.bat");
  }
  void TearDown() override {
    // TearDown also runs after SetUp has skipped the test; dir_ is still empty then and there is
    // nothing to remove.
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // cmd starts in dir_, so scripts, qlix.exe and screenshots go by bare names. With /c it ends
  // when the command does, which is what the tests wait for at their end.
  void RunCmd(PtyTerminal& t, const std::string& command) {
    t.Start({kWine, "cmd", "/c", command}, dir_.string());
  }
  bool MenuShown(PtyTerminal& t) {
    return t.WaitUntil([&] { return t.Shows("Exit") && t.Shows("What shall we do?"); });
  }

  fs::path dir_;
};

TEST_F(WindowsTest, DemoMenuDrawnAndBranchedOnWithIfErrorlevel) {
  PtyTerminal t;
  RunCmd(t, "demo.bat");
  ASSERT_TRUE(MenuShown(t));
  // MenuShown looks for two texts, so the frame and the colours may still be on their way when it
  // returns; the output has to settle before single cells are read.
  t.WaitQuiet(300);
  EXPECT_EQ(t.CellText(4, 14), "╔");
  EXPECT_EQ(t.CellText(16, 64), "╝");
  EXPECT_EQ(t.CellText(6, 16), "─");
  // The emulator numbers colours in the ANSI order, where blue is 4, while in the attribute byte
  // 1Fh blue is 1.
  CellColours title = t.Colours(0, 2);  // 1Fh: bright white on blue
  EXPECT_EQ(title.foreground, 15);
  EXPECT_EQ(title.background, 4);
  CellColours highlight = t.Colours(8, 31);  // 70h: black on white
  EXPECT_EQ(highlight.foreground, 0);
  EXPECT_EQ(highlight.background, 7);
  t.Send("\r");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("You picked: Edit"); }));
  t.WaitExit(20000);
}

TEST_F(WindowsTest, KeysPickTheBranch) {
  struct Case {
    const char* command;  // called with or without its extension
    const char* keys;
    const char* branch;
  } cases[] = {
      {"demo.bat", "\x1b[B\r", "You picked: Print"},
      {"demo.bat", "\x1b[F\r", "You picked: Exit"},
      {"demo.bat", "p", "You picked: Print"},
      {"demo.bat", "\x1b", "Cancelled"},  // a lone Esc
      {"demo", "\x1b[B\x1b[B\r", "You picked: Exit"},
  };
  // The keys are terminal sequences: ESC [ B is cursor down and ESC [ F is End. From Edit, one
  // step down reaches Print and two reach Exit, while the letter p picks Print without Enter. Each
  // case runs in a new terminal, so text left by an earlier one cannot satisfy the wait.
  for (const Case& c : cases) {
    PtyTerminal t;
    RunCmd(t, c.command);
    ASSERT_TRUE(MenuShown(t)) << c.branch;
    t.WaitQuiet(300);
    t.Send(c.keys);
    EXPECT_TRUE(t.WaitUntil([&] { return t.Shows(c.branch); })) << c.command << " " << c.branch;
    t.WaitExit(20000);
  }
}

TEST_F(WindowsTest, CtrlCEndsTheMenuAsItEndsAnyProgram) {
  PtyTerminal t;
  RunCmd(t, "demo.bat");
  ASSERT_TRUE(MenuShown(t));
  t.WaitQuiet(300);
  t.Send("\x03");
  // The exit code itself is left open, as long as the wait does not give -1. What counts is that
  // the batch file goes on to neither of its branches, since Ctrl+C is not the same as cancelling
  // with Esc.
  EXPECT_NE(t.WaitExit(20000), -1);
  EXPECT_FALSE(t.Shows("You picked"));
  EXPECT_FALSE(t.Shows("Cancelled"));
}

TEST_F(WindowsTest, NotFoundMessageAndExitZero) {
  // The stream is a temporary, so the file is closed and complete at the end of the statement,
  // before cmd reads it. The level is echoed last; once it shows, the message lines before it have
  // been written too.
  std::ofstream(dir_ / "missing.bat") << "@ECHO OFF\r\nqlix nosuch\r\nECHO level %ERRORLEVEL%\r\n";
  PtyTerminal t;
  RunCmd(t, "missing.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("level 0"); }));
  EXPECT_TRUE(t.Shows("nosuch.BAT not found..."));
  EXPECT_TRUE(t.Shows("Qlix error:"));
  t.WaitExit(20000);
}

TEST_F(WindowsTest, TimeoutPicksTheDefaultOnTheConsole) {
  // The batch file is its own script: qlix %0 passes it its own name, and the script is the part
  // after PROC. GOTO END makes cmd jump over those lines, which it would otherwise try to run as
  // commands. The other self-running scripts below are built the same way.
  std::ofstream(dir_ / "wait.bat")
      << "@ECHO OFF\r\nqlix %0\r\nECHO level %ERRORLEVEL%\r\nGOTO END\r\n"
         "PROC\r\n@ 1,1 PROMPT 'Edit'\r\n@ 2,1 PROMPT 'Print'\r\n"
         "SET DEFAULT TO 2\r\nSET TIMEOUT TO 1\r\nMENU\r\n:END\r\n";
  PtyTerminal t;
  RunCmd(t, "wait.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("level 2"); }));  // no key: the default
  t.WaitExit(20000);
}

TEST_F(WindowsTest, OptionsWhereTheTailNamesNoScript) {
  std::ofstream(dir_ / "opts.bat") << "@ECHO OFF\r\nqlix --version\r\nqlix --check demo.bat\r\n"
                                      "ECHO checked %ERRORLEVEL%\r\n";
  PtyTerminal t;
  RunCmd(t, "opts.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("checked 0"); }));
  // The version is joined to the text by the preprocessor, so QLIX_VERSION must be defined as a
  // string literal.
  EXPECT_TRUE(t.Shows("qlix " QLIX_VERSION));
  t.WaitExit(20000);
}

TEST_F(WindowsTest, CommandTailKeepsBlanksAndHiddenFilesDoNotCount) {
  std::ofstream(dir_ / "hidden.bat") << "PROC\r\nQUIT\r\n";
  // hidden.bat does exist, but with its hidden attribute set it is reported as not found. In the
  // second call the blanks before the name are dropped, while the two inside it stay and are part
  // of the name in the message.
  std::ofstream(dir_ / "tail.bat") << "@ECHO OFF\r\nattrib +h hidden.bat\r\nqlix hidden\r\n"
                                      "qlix   two  words\r\nECHO done\r\n";
  PtyTerminal t;
  RunCmd(t, "tail.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("done"); }));
  EXPECT_TRUE(t.Shows("hidden.BAT not found..."));
  EXPECT_TRUE(t.Shows("two  words.BAT not found..."));
  t.WaitExit(20000);
}

TEST_F(WindowsTest, DosPathOnTheConsoleShowsOnTheScreen) {
  // The x's are written first and the cursor goes back to column 0, so 'dos' replaces three of the
  // six and leaves dosxxx. Colour 31 is 1Fh, blue behind white, which the emulator reports as
  // background 4. The move to row 10 keeps the lines echoed afterwards away from row 3.
  std::ofstream(dir_ / "dos.bat")
      << "@ECHO OFF\r\nqlix %0\r\nECHO level %ERRORLEVEL%\r\nGOTO END\r\nPROC\r\n"
         "CLEA\r\nSET COLOR TO 31\r\n@ 3,0 SAY 'xxxxxx'\r\n@ 3,0\r\n"
         "SET SCREENIO TO DOS\r\n?? 'dos'\r\n@ 10,0\r\nQUIT\r\n:END\r\n";
  PtyTerminal t;
  RunCmd(t, "dos.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("level 0"); }));
  EXPECT_EQ(t.RowText(3), "dosxxx");
  EXPECT_EQ(t.Colours(3, 0).background, 4);  // the text keeps the cells' colours
  t.WaitExit(20000);
}

TEST_F(WindowsTest, RuntimeErrorOnStandardOutput) {
  std::ofstream(dir_ / "noprompt.bat")
      << "@ECHO OFF\r\nqlix %0\r\nECHO level %ERRORLEVEL%\r\nGOTO END\r\nPROC\r\nMENU\r\n:END\r\n";
  PtyTerminal t;
  RunCmd(t, "noprompt.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("level 255"); }));
  EXPECT_TRUE(t.Shows("BRIXT Runtime: Error #000310"));
  EXPECT_TRUE(t.Shows("qlix: run-time error 310: MENU without any PROMPT (line 6)"));
  t.WaitExit(20000);
}

// How people start a batch file: %0 quoted, a folder outside the code page,
// found on the PATH, a .CMD file, a blank after %0, a byte-order mark.
TEST_F(WindowsTest, BatchFilesFoundHoweverTheyWereStarted) {
  const std::string menu =
      "@ECHO OFF\r\nqlix %0\r\nECHO level %ERRORLEVEL%\r\nGOTO END\r\nPROC\r\n"
      "@ 1,1 PROMPT 'Edit'\r\n@ 2,1 PROMPT 'Print'\r\nMENU\r\n:END\r\n";
  std::string trailing_blank = menu;
  // The 7 characters replaced are the command itself, so the added blank lands between %0 and the
  // end of the line.
  trailing_blank.replace(trailing_blank.find("qlix %0"), 7, "qlix %0 ");
  // The Łódź path is split in two literals because a hex escape takes in all the hex digits that
  // follow, and the d would become part of \xB3. In the byte-order mark case PROC is the first
  // line, so it is recognised only if the mark before it is skipped.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path under the folder, contents
    std::string command;                                     // what cmd /c runs
  } cases[] = {
      {"CALL with quotes",
       {{"My Menus/MENU.BAT", menu}, {"go.bat", "@CALL \"My Menus\\MENU.BAT\"\r\n"}},
       "go.bat"},
      {"as Explorer starts it",
       {{"My Menus/MENU.BAT", menu}, {"go.bat", "@cmd /c \"\"%CD%\\My Menus\\MENU.BAT\" \"\r\n"}},
       "go.bat"},
      {"a folder outside the code page",
       {{"\xC5\x81\xC3\xB3"
         "d\xC5\xBA/MENU.BAT",
         menu}},
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA\\MENU.BAT"},
      {"found on the PATH",
       {{"tools/PMENU.BAT", menu}, {"go.bat", "@SET PATH=%CD%\\tools;%PATH%\r\n@CALL PMENU\r\n"}},
       "go.bat"},
      {"a .CMD file", {{"CMDMENU.CMD", menu}, {"go.bat", "@CALL CMDMENU\r\n"}}, "go.bat"},
      {"a blank after %0",
       {{"BLANK.BAT", trailing_blank}, {"go.bat", "@CALL BLANK\r\n"}},
       "go.bat"},
      {"a byte-order mark",
       {{"bom.txt", "\xEF\xBB\xBFPROC\r\n@ 1,1 PROMPT 'Edit'\r\n@ 2,1 PROMPT 'Print'\r\nMENU\r\n"},
        {"go.bat", "@ECHO OFF\r\nqlix bom.txt\r\nECHO level %ERRORLEVEL%\r\n"}},
       "go.bat"},
  };
  for (const Case& c : cases) {
    for (const auto& [path, contents] : c.files) {
      fs::create_directories((dir_ / path).parent_path());
      // The cases share one folder, and go.bat is written anew by those that use it. Binary mode
      // keeps the line ends and the byte-order mark exactly as given.
      std::ofstream(dir_ / path, std::ios::binary) << contents;
    }
    PtyTerminal t;
    // This has to be set before RunCmd, because that is what starts the child.
    t.before_exec = [] { setenv("LC_ALL", "C.UTF-8", 1); };  // Wine reads names in UTF-8
    RunCmd(t, c.command);
    EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("Print"); }, 20000)) << c.name;
    t.WaitQuiet(300);
    // One step down and Enter pick Print, the second prompt, so the level is 2. It proves that the
    // script was found and read, and that the answer came back to the batch file.
    t.Send("\x1b[B\r");
    EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("level 2"); }, 20000)) << c.name;
    t.WaitExit(20000);
  }
}

TEST_F(WindowsTest, SmallConsoleWindowGetsTheScreenFitted) {
  std::ofstream(dir_ / "small.bat")
      << "@ECHO OFF\r\nqlix %0\r\nECHO level %ERRORLEVEL%\r\nGOTO END\r\nPROC\r\n"
         "CLEA\r\n@ 0,0 SAY 'Title'\r\n@ 10,5 PROMPT 'Edit'\r\n@ 11,5 PROMPT 'Print'\r\n"
         "@ 24,0 SAY 'status line'\r\nMENU\r\n:END\r\n";
  // The window has 20 rows and 60 columns, but the script writes on row 24. The status line must
  // still appear, with the title on the top row and the five blanks before Edit kept.
  PtyTerminal t(20, 60);
  RunCmd(t, "small.bat");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("status line"); }, 20000));
  t.WaitQuiet(300);
  EXPECT_EQ(t.RowText(0), "Title");
  EXPECT_TRUE(t.Shows("     Edit"));
  t.Send("\x1b[B\r");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("level 2"); }, 20000));
  t.WaitExit(20000);
}

TEST_F(WindowsTest, LineModeOnTheConsole) {
  std::ofstream(dir_ / "lines.bat")
      << "@ECHO OFF\r\nSET QLIX_ACCESSIBLE=1\r\nqlix %0\r\nECHO level %ERRORLEVEL%\r\n"
         "GOTO END\r\nPROC\r\n@ 0,0 SAY 'Title'\r\n@ 1,1 PROMPT 'Edit'\r\n"
         "@ 2,1 PROMPT 'Print'\r\nMENU\r\n:END\r\n";
  PtyTerminal t;
  RunCmd(t, "lines.bat");
  // The result is held back instead of asserted at once, so that the first 12 rows can be
  // collected and shown if the question never came.
  bool asked = t.WaitUntil([&] { return t.Shows("Type 1 to 2 and Enter"); }, 20000);
  std::string screen;
  for (int row = 0; row < 12; ++row) screen += t.RowText(row) + "\n";
  ASSERT_TRUE(asked) << screen;
  EXPECT_TRUE(t.Shows("  1. Edit (default)"));
  EXPECT_TRUE(t.Shows("Enter alone: Edit. 0 cancels."));
  EXPECT_TRUE(t.Shows("Title"));
  t.WaitQuiet(300);
  // In line mode the answer is the item's number and Enter, and the level that comes back is the
  // same as for a menu picked with the arrows.
  t.Send("2\r");
  bool picked = t.WaitUntil([&] { return t.Shows("level 2"); }, 20000);
  std::string rows;
  for (int row = 0; row < 12; ++row) rows += t.RowText(row) + "\n";
  EXPECT_TRUE(picked) << rows;
  t.WaitExit(20000);
}

// The console's keys are edited as on a terminal: Esc cancels, Down steps.
TEST_F(WindowsTest, LineModeKeysOnTheConsole) {
  std::ofstream(dir_ / "keys.bat")
      << "@ECHO OFF\r\nSET QLIX_ACCESSIBLE=1\r\nqlix %0\r\nECHO level %ERRORLEVEL%\r\n"
         "GOTO END\r\nPROC\r\n@ 1,1 PROMPT 'Edit'\r\n@ 2,1 PROMPT 'Print'\r\nMENU\r\n:END\r\n";
  struct Case {
    const char* keys;
    const char* level;
  } cases[] = {{"\x1b", "level 255"},
               {"\x1b[B\r", "level 2"},
               {"x\x7f"
                "2\r",
                "level 2"}};
  for (const Case& c : cases) {
    PtyTerminal t;
    RunCmd(t, "keys.bat");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 20000)) << c.keys;
    t.WaitQuiet(300);
    t.Send(c.keys);
    if (std::string_view(c.keys) == "\x1b") {  // a lone Esc, and the Enter after it
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      t.Send("\r");
    }
    EXPECT_TRUE(t.WaitUntil([&] { return t.Shows(c.level); }, 20000)) << c.keys;
    t.WaitExit(20000);
  }
}

// The first key typed stops the line mode's countdown on the console too.
TEST_F(WindowsTest, LineModeTheFirstKeyStopsTheTimeout) {
  std::ofstream(dir_ / "timed.bat")
      << "@ECHO OFF\r\nSET QLIX_ACCESSIBLE=1\r\nqlix %0\r\nECHO level %ERRORLEVEL%\r\n"
         "GOTO END\r\nPROC\r\nSET TIMEOUT TO 2\r\n@ 1,1 PROMPT 'Edit'\r\n"
         "@ 2,1 PROMPT 'Print'\r\nMENU\r\n:END\r\n";
  PtyTerminal t;
  RunCmd(t, "timed.bat");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("0 cancels."); }, 20000));
  // No Enter follows yet. If the countdown of 2 seconds went on, it would end within the 3 seconds
  // of sleep and the batch file would echo a level. The later Enter then shows that the 2 typed
  // before the pause was kept.
  t.Send("2");
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));  // longer than the timeout
  EXPECT_FALSE(t.Shows("level"));
  t.Send("\r");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("level 2"); }, 20000));
  t.WaitExit(20000);
}

// A console taller than the screen keeps what was written before Qlix; after
// a run-time error the next line goes below its message.
TEST_F(WindowsTest, TallConsoleAndTheLinesAfterARuntimeError) {
  std::ofstream(dir_ / "tall.bat")
      << "@ECHO OFF\r\nFOR /L %%i IN (1,1,30) DO ECHO line %%i\r\nqlix %0\r\nECHO level "
         "%ERRORLEVEL%\r\n"
         "GOTO END\r\nPROC\r\n@ 0,0 SAY 'top'\r\n@ 1,1 PROMPT 'Edit'\r\nMENU\r\n:END\r\n";
  PtyTerminal t(50, 80);
  RunCmd(t, "tall.bat");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Shows("Edit"); }, 20000));
  t.WaitQuiet(300);
  EXPECT_EQ(t.RowText(0), "line 1");
  EXPECT_EQ(t.RowText(29), "line 30");
  EXPECT_EQ(t.RowText(5), "line 6");
  EXPECT_EQ(t.RowText(6), "tope 7");  // the 25 rows that end at the cursor's row, 30
  t.Send("\r");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("level 1"); }, 20000));
  t.WaitExit(20000);

  std::ofstream(dir_ / "error.bat") << "@ECHO OFF\r\nqlix %0\r\nECHO AFTER\r\nGOTO "
                                       "END\r\nPROC\r\n@ 10,5 SAY 'text'\r\nMENU\r\n:END\r\n";
  PtyTerminal e;
  RunCmd(e, "error.bat");
  ASSERT_TRUE(e.WaitUntil([&] { return e.Shows("AFTER"); }, 20000));
  int message_row = -1, after_row = -1;
  for (int row = 0; row < 25; ++row) {
    if (e.RowText(row) == "BRIXT Runtime: Error #000310") message_row = row;
    if (e.RowText(row) == "AFTER") after_row = row;
  }
  ASSERT_NE(message_row, -1);
  // The line on standard error between the message and the batch file's next line.
  EXPECT_EQ(e.RowText(message_row + 2),
            "qlix: run-time error 310: MENU without any PROMPT (line 7)");
  EXPECT_EQ(after_row, message_row + 3);
  e.WaitExit(20000);
}

}  // namespace
}  // namespace qlix::e2e

namespace qlix::e2e {
namespace {

// A file that cannot be opened gives an empty string, so a screenshot that was never written fails
// the search in the caller and does not stop the test here.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every language's letters on the console, through its wide-character
// output; the model's screenshot holds them all, a wide one once.
TEST_F(WindowsTest, EveryLanguagesLettersOnTheConsole) {
  std::ofstream(dir_ / "langs.bat")
      << "@ECHO OFF\r\nset QLIX_SCREENSHOT=langs.txt\r\nqlix %0\r\nECHO done\r\nGOTO "
         "END\r\nPROC\r\n"
         "CLEA\r\n@ 1,1 SAY 'Łódź, Ελληνικά, Кириллица, 日本'\r\n@ 3,0 SAY 'end'\r\n"
         "@ 5,0\r\nQUIT\r\n:END\r\n";
  PtyTerminal t;
  RunCmd(t, "langs.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("done"); }));
  // The text starts in column 1. "Łódź, " takes six cells, so the Greek starts at 7; "Ελληνικά, "
  // takes ten, so the Cyrillic starts at 17. These columns come before the wide characters and do
  // not depend on how those are drawn.
  EXPECT_EQ(t.CellText(1, 1), "Ł");
  EXPECT_EQ(t.CellText(1, 7), "Ε");
  EXPECT_EQ(t.CellText(1, 17), "К");
  EXPECT_EQ(t.CellText(3, 0), "e");
  // Wine's console may draw a wide character in one cell or two: only the
  // model's screenshot is held to the two cells.
  std::string shot = FileText(dir_ / "langs.txt");
  // The line break and blank in front pin the text to column 1, and the line break right behind it
  // shows that no filler follows the wide characters.
  EXPECT_NE(shot.find("\n Łódź, Ελληνικά, Кириллица, 日本\n"), std::string::npos) << shot;
  t.WaitExit(20000);
}

// A batch file saved in code page 850 reads right when the person says so,
// by number or as the console's own code page after chcp 850; without the
// variable it shows as it always did, in code page 437.
TEST_F(WindowsTest, ByteScriptsInTheConsolesCodePage) {
  struct Case {
    const char* setting;
    const char* shown;
  } cases[] = {
      {"set QLIX_CODEPAGE=850", "S\u00e3o Paulo"},
      {"chcp 850 >NUL\r\nset QLIX_CODEPAGE=console", "S\u00e3o Paulo"},
      {"set QLIX_CODEPAGE=", "S\u255eo Paulo"},
      {"set QLIX_CODEPAGE=850 ", "S\u00e3o Paulo"},  // cmd keeps the blank before the line's end
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / "cp850.bat")
        << "@ECHO OFF\r\n"
        << c.setting << "\r\nset QLIX_SCREENSHOT=cp850.txt\r\nqlix %0\r\n"
        << "ECHO done\r\nGOTO END\r\nPROC\r\nCLEA\r\n@ 1,1 SAY 'S\xC6o Paulo'\r\n@ 5,0\r\n"
        << "QUIT\r\n:END\r\n";
    PtyTerminal t;
    RunCmd(t, "cp850.bat");
    EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("done"); })) << c.setting;
    std::string shot = FileText(dir_ / "cp850.txt");
    EXPECT_NE(shot.find(std::string("\n ") + c.shown + "\n"), std::string::npos)
        << c.setting << "\n"
        << shot;
    t.WaitExit(20000);
    fs::remove(dir_ / "cp850.txt");
  }
}

// A page the person names wins over the guess: in 866 short Cyrillic
// words are also valid UTF-8 (Ёлка is F0 AB AA A0).
TEST_F(WindowsTest, TheNamedCodePageWins) {
  std::ofstream(dir_ / "cp866.bat")
      << "@ECHO OFF\r\nset QLIX_CODEPAGE=866\r\nset QLIX_SCREENSHOT=cp866.txt\r\nqlix %0\r\n"
      << "ECHO done\r\nGOTO END\r\nPROC\r\nCLEA\r\n@ 1,1 SAY '\xF0\xAB\xAA\xA0 \xF1\xAB\xAA\xA0 "
         "\xE0\xA0\xAA'\r\n@ 5,0\r\nQUIT\r\n:END\r\n";
  PtyTerminal t;
  RunCmd(t, "cp866.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("done"); }));
  std::string shot = FileText(dir_ / "cp866.txt");
  EXPECT_NE(shot.find("\n Ёлка ёлка рак\n"), std::string::npos) << shot;
  t.WaitExit(20000);
}

// A Japanese batch file in code page 932, named or the console's own after
// chcp 932: its entries show, and a typed first letter picks.
TEST_F(WindowsTest, AJapaneseMenuInCodePage932) {
  for (const char* setting :
       {"set QLIX_CODEPAGE=932", "chcp 932 >NUL\r\nset QLIX_CODEPAGE=console"}) {
    // ポスト, 表示 and ドア in Shift-JIS: trail bytes 7Ch and 5Ch among them.
    std::ofstream(dir_ / "sjis.bat")
        << "@ECHO OFF\r\n"
        << setting << "\r\nset QLIX_SCREENSHOT=sjis.txt\r\nqlix %0\r\nECHO picked %ERRORLEVEL%\r\n"
        << "GOTO END\r\nPROC\r\nCLEA\r\n@ 1,1 PROMPT '\x83\x7C\x83\x58\x83\x67'\r\n"
           "@ 2,1 PROMPT '\x95\x5C\x8E\xA6'\r\n@ 3,1 PROMPT '\x83\x68\x83\x41'\r\nMENU\r\n:END\r\n";
    PtyTerminal t;
    RunCmd(t, "sjis.bat");
    ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(2).find("示") != std::string::npos; }))
        << setting << "\n"
        << t.RowText(1) << "\n"
        << t.RowText(2);
    t.Send("表");
    EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("picked 2"); })) << setting;
    std::string shot = FileText(dir_ / "sjis.txt");
    EXPECT_NE(shot.find("\n ポスト\n 表示\n ドア\n"), std::string::npos) << setting << "\n" << shot;
    t.WaitExit(20000);
    fs::remove(dir_ / "sjis.txt");
  }
}

// examples/list.bat over a folder of logs on the Windows console: End
// scrolls the window to the last entry, with the mark of more above, and
// Enter picks it.
TEST_F(WindowsTest, TheListExampleOnTheConsole) {
  fs::copy_file(fs::path(QLIX_SOURCE_DIR) / "examples" / "list.bat", dir_ / "list.bat");
  for (int i = 1; i <= 30; ++i)
    std::ofstream(dir_ / ("app" + std::to_string(100 + i) + ".log")) << "";
  std::ofstream(dir_ / "report.log") << "";
  PtyTerminal t;
  RunCmd(t, "set QLIX_SCREENSHOT=list.txt&& list.bat");
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(22).find("app121.log") != std::string::npos; }))
      << t.RowText(0) << "\n"
      << t.RowText(1) << "\n"
      << t.RowText(2) << "\n"
      << t.RowText(22);
  t.Send("\x1b[F");
  EXPECT_TRUE(t.WaitUntil([&] { return t.RowText(22).find("report.log") != std::string::npos; }));
  EXPECT_NE(t.RowText(2).find("app111.log"), std::string::npos) << t.RowText(2);
  t.Send("\r");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("You picked entry 31"); }));
  std::string shot = FileText(dir_ / "list.txt");
  EXPECT_NE(shot.find("   │app111.log" + std::string(48, ' ') + "▲\n"), std::string::npos) << shot;
  t.WaitExit(20000);
}

// QLIX_CHECK over a batch file's temporary menu: the findings go to the
// file, and the run ends as a cancel.
TEST_F(WindowsTest, QlixCheckOverATemporaryMenu) {
  std::ofstream(dir_ / "pick.bat") << "@ECHO OFF\r\nset QLIX_CHECK=found.txt\r\n"
                                      "ECHO PROC> menu.txt\r\nECHO @ 4 20 PROMPT 'x'>> menu.txt\r\n"
                                      "ECHO MENU>> menu.txt\r\nqlix menu.txt\r\n"
                                      "ECHO status %ERRORLEVEL%\r\n";
  PtyTerminal t;
  RunCmd(t, "pick.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("status 255"); }));
  std::string found = FileText(dir_ / "found.txt");
  EXPECT_NE(found.find("menu.txt:2:5: warning: the row and the column are not separated by a "
                       "comma: the column reads as 0 [Q203]"),
            std::string::npos)
      << found;
  t.WaitExit(20000);
}

// UTF-8 named: the DOS path's text goes to a file as UTF-8.
TEST_F(WindowsTest, Utf8ByNameOnStandardOutput) {
  std::ofstream(dir_ / "utf8.bat")
      << "@ECHO OFF\r\nset QLIX_CODEPAGE=utf-8\r\nqlix %0 > out.txt\r\nECHO done\r\nGOTO END\r\n"
      << "PROC\r\nSET SCREENIO TO DOS\r\n?? 'S\xC3\xA3o Paulo, \xC5\x81\xC3\xB3"
         "d\xC5\xBA'\r\n"
         "QUIT\r\n:END\r\n";
  PtyTerminal t;
  RunCmd(t, "utf8.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("done"); }));
  EXPECT_NE(FileText(dir_ / "out.txt").find("São Paulo, Łódź"), std::string::npos)
      << FileText(dir_ / "out.txt");
  t.WaitExit(20000);
}

// --check's gcc form redirected to a file is written as the console's
// own tools read it: in the scripts' code page, with CR LF.
TEST_F(WindowsTest, CheckOutputInTheCodePage) {
  std::ofstream(dir_ / "mis850.bat") << "PROC\r\n@ 1,1 SAY \xa3\r\n";
  std::ofstream(dir_ / "check.bat") << "@ECHO OFF\r\nset QLIX_CODEPAGE=850\r\n"
                                       "qlix --check mis850.bat > mis.log\r\nECHO done\r\n";
  PtyTerminal t;
  RunCmd(t, "check.bat");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Shows("done"); }));
  std::string log = FileText(dir_ / "mis.log");
  EXPECT_NE(log.find("has no closing \xa3: it reads as '' [Q104]\r\n"), std::string::npos) << log;
  t.WaitExit(20000);
}

}  // namespace
}  // namespace qlix::e2e
