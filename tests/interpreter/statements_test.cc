/*
 * Runs short scripts from memory and checks what they leave behind: screen rows, colours, the
 * cursor, bells, echoed bytes, standard output and the exit code. Most go through
 * RunStatementsText, whose texts need no PROC line of their own. Tests that set up read or close
 * failures, or count physical lines, build a ScriptRun and a MemorySource and call RunScript
 * themselves; their text needs the PROC line, since nothing before it is run. One test stops
 * earlier, at the decision DecideLine makes for a normalised line.
 */
#include <gtest/gtest.h>

#include "interpreter/line_decision.h"
#include "script/script_reader.h"
#include "support/script_run.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

using testing::MemorySource;
using testing::RunStatementsText;
using testing::ScriptRun;

const std::string kBlankRow(80, ' ');

// The text may be at most 80 characters long, or the unsigned subtraction wraps.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// The first word is taken in either case ("clear" works), but SAY must be in capitals. An unknown
// statement rings the bell once, and its message starts with a new line, so row 0 stays blank; the
// run goes on and ends with 0.
TEST(Dispatch, EachLineGoesToItsStatement) {
  struct Case {
    const char* line;
    std::string row0;  // row 0 after CLEA, then the line
    int bells;
  } cases[] = {
      {"?? 'A'", "A", 0},
      {"? 'A'", "", 0},  // a new line first: the text is on row 1
      {"?", "", 0},
      {"@ 0,3 SAY 'x'", "   x", 0},
      {"clear", "", 0},
      {"* a comment", "", 0},
      {"&& a comment", "", 0},
      {"ECHO OFF", "", 1},
      {"@ 0,0 say 'x'", "", 0},  // lower-case say: only a cursor move
      {"SETX", "", 1},
  };
  for (const Case& c : cases) {
    auto run = RunStatementsText(std::string("CLEA\r\n") + c.line + "\r\n");
    EXPECT_EQ(run->Row(0), Padded(c.row0)) << c.line;
    EXPECT_EQ(run->console.bells, c.bells) << c.line;
    EXPECT_EQ(run->exit_code, 0) << c.line;
  }
}

// COUNTDOWN and MESSAGE are found in capitals after SAY, CLEAR TO and
// PROMPT and before TO; otherwise such a line reads as it did before them.
TEST(Dispatch, CountdownAndMessageWords) {
  // The words are looked for in the quoted text too: 'PROMPT' turns a COUNTDOWN line into a
  // prompt, and the TO in 'Go TO it' makes a box of the line with lower-case message.
  struct Case {
    const char* line;
    Statement statement;
  } cases[] = {
      {"@ 1,2 COUNTDOWN 'in # s'", Statement::kCountdown},
      {"@ 1,2 MESSAGE 'Help'", Statement::kMessage},
      {"@ 1,2 COUNTDOWN 'Go TO it'", Statement::kCountdown},
      {"@ 1,2 MESSAGE 'Go TO it'", Statement::kMessage},
      {"@ 1,2 countdown 'in # s'", Statement::kPosition},
      {"@ 1,2 message 'Go TO it'", Statement::kBox},
      {"@ 1,2 COUNTDOWN 'PROMPT'", Statement::kPrompt},
      {"@ 1,2 MESSAGE 'SAY hi'", Statement::kSay},
  };
  for (const Case& c : cases) {
    NormalisedLine line;
    Normalise(c.line, line);
    LineDecision d;
    DecideLine(line, d);
    EXPECT_EQ(d.statement, c.statement) << c.line;
  }
  NormalisedLine line;
  Normalise("@ 0x2,3 MESSAGE |Send it|", line);
  LineDecision d;
  DecideLine(line, d);
  EXPECT_EQ(d.at.row, 2);  // read as SAY reads it
  EXPECT_EQ(d.at.column, 3);
  EXPECT_EQ(d.text.view(), "Send it");
}

// MENUS is accepted as MENU, so trailing letters do not make it a syntax error. The run fails
// before it waits for a key.
TEST(Dispatch, MenuWithoutPromptsIsARuntimeError) {
  auto run = RunStatementsText("CLEA\r\nMENUS\r\n");
  EXPECT_EQ(run->exit_code, 255);
  EXPECT_EQ(run->console.standard_output, "\r\nBRIXT Runtime: Error #000310\r\n\r\n");
  EXPECT_EQ(run->console.keys_read, 0);
}

// The text after the ending statement must not appear. QUITTING counts as QUIT, and the last body
// ends by running out of lines.
TEST(Dispatch, QuitEndAndEndOfFileExitWithZero) {
  for (const char* body : {"quit\r\n? 'no'\r\n", ":END\r\n? 'no'\r\n", "QUITTING\r\n? 'no'\r\n",
                           "* comment\r\n\r\n   \r\n"}) {
    auto run = RunStatementsText(body);
    EXPECT_EQ(run->exit_code, 0) << body;
    EXPECT_EQ(run->console.echoed, "") << body;
  }
}

// The source is closed once even though no statement ran.
TEST(Dispatch, ScriptWithoutStartLineRunsNothing) {
  ScriptRun run;
  MemorySource source("? 'a'\r\nQUIT\r\n");
  EXPECT_EQ(RunScript(source, run.services), 0);
  EXPECT_EQ(run.console.echoed, "");
  EXPECT_EQ(source.closes, 1);
}

TEST(SyntaxError, ReportsThePhysicalLineNumberAndWaitsForAKey) {
  ScriptRun run;
  run.console.keys = {'x'};
  std::string script =
      "@echo off\r\nqlix %0\r\nrem\r\nrem\r\nrem\r\nrem\r\nrem\r\nrem\r\nrem\r\n"
      "PROC\r\nCLEA\r\nECHO OFF\r\n@ 5,0 SAY 'after'\r\n";
  MemorySource source(script);
  EXPECT_EQ(RunScript(source, run.services), 0);
  EXPECT_EQ(run.console.bells, 1);
  EXPECT_EQ(run.console.keys_read, 1);
  EXPECT_EQ(run.Row(1), Padded(" Qlix syntax error at line:  12"));
  EXPECT_EQ(run.Row(5), Padded("after"));
  // No line end follows the message and cursor moves echo nothing, so "after" comes directly
  // behind the number.
  EXPECT_EQ(run.console.echoed, "\x07\r\n Qlix syntax error at line:  12after");
}

TEST(SyntaxError, LineNumbersPastSixteenBitsAreTrue) {
  for (int line : {65536, 70000}) {
    std::string script =
        "PROC\n" + std::string(static_cast<std::size_t>(line - 2), '\n') + "ECHO\n";
    ScriptRun run;
    MemorySource source(script, 4096);
    RunScript(source, run.services);
    EXPECT_EQ(run.console.echoed, "\x07\r\n Qlix syntax error at line: " + std::to_string(line));
  }
}

TEST(TextStatements, QueryAndDoubleQuery) {
  auto run = RunStatementsText("CLEA\r\n?? 'A'\r\n?? 'B'\r\n? 'C'\r\n?\r\n?? 'D'\r\n");
  EXPECT_EQ(run->Row(0), Padded("AB"));
  EXPECT_EQ(run->Row(1), Padded("C"));
  EXPECT_EQ(run->Row(2), Padded("D"));
}

TEST(PositionedStatements, SayClearBoxAndPosition) {
  auto run = RunStatementsText(
      "CLEA\r\n"
      "@ 10,5 SAY 'Name:'\r\n"
      "@ 11,5 ?? 'TO CLEAR TO'\r\n"
      "@ 2,2 TO 4,6 DOUBLE\r\n"
      "@ 6,2 TO 6,6\r\n"
      "@ 7,2 to 9,9\r\n"  // lower-case to: a position statement
      "?? '*'\r\n");
  EXPECT_EQ(run->Row(10), Padded("     Name:"));
  EXPECT_EQ(run->Row(11), Padded("     TO CLEAR TO"));
  EXPECT_EQ(run->Row(2), Padded("  \xC9\xCD\xCD\xCD\xBB"));
  EXPECT_EQ(run->Row(3), Padded("  \xBA   \xBA"));
  EXPECT_EQ(run->Row(4), Padded("  \xC8\xCD\xCD\xCD\xBC"));
  // A box whose two rows are equal becomes a plain line: five cells for columns 2 to 6, without
  // corners.
  EXPECT_EQ(run->Row(6), Padded("  \xC4\xC4\xC4\xC4\xC4"));
  EXPECT_EQ(run->Row(7), Padded("  *"));
}

TEST(PositionedStatements, SayLeavesTheCursorBehindTheText) {
  auto run = RunStatementsText("CLEA\r\n@ 10,5 SAY 'Name:'\r\n");
  EXPECT_EQ(run->services.screen.cursor_row, 10);
  // Five characters written from column 5 leave the cursor at column 10.
  EXPECT_EQ(run->services.screen.cursor_column, 10);
}

// Rows 4 to 8 are filled before the colour changes, so 0x1F at row 6 can only come from the
// clearing. Rows 4 and 8 show that it stops at its bounds, which are inclusive.
TEST(PositionedStatements, ClearToBlanksInTheStandardColour) {
  std::string fill;
  for (int r = 4; r < 9; ++r)
    fill += "@ " + std::to_string(r) + ",0 SAY '" + std::string(80, '#') + "'\r\n";
  auto run = RunStatementsText("CLEA\r\n" + fill + "SET COLOR TO 31\r\n@ 5,0 CLEAR TO 7,79\r\n");
  EXPECT_EQ(run->Row(4)[0], '#');
  EXPECT_EQ(run->Row(5), kBlankRow);
  EXPECT_EQ(run->Row(7), kBlankRow);
  EXPECT_EQ(run->Row(8)[0], '#');
  EXPECT_EQ(run->Attribute(6, 40), 0x1F);
}

// A hex operand gives 0 here, although coordinates read 0x10 as 16. A missing number restores
// 0x07, and 287 keeps its low byte, 0x1F. SET needs exactly one blank before its word, and COLOR
// needs its TO; otherwise the bell rings and the settings stay as they were.
TEST(SetStatements, ColoursCursorAndPaths) {
  struct Case {
    const char* lines;
    uint8_t standard, enhanced;
    bool cursor_visible;
    int bells;
  } cases[] = {
      {"SET COLOR TO 31", 0x1F, 0x70, true, 0},
      {"SET COLOR TO 0x1f", 0x00, 0x70, true, 0},
      {"SET COLOR TO 31\r\nSET COLOR TO", 0x07, 0x70, true, 0},
      {"SET COLOR TO 287", 0x1F, 0x70, true, 0},
      {"SET ICOLOR TO 78", 0x07, 0x4E, true, 0},
      {"set cursor off", 0x07, 0x70, false, 0},
      {"SET CURSOR OFF\r\nSET CURSOR ON", 0x07, 0x70, true, 0},
      {"SET COLOR W/B", 0x07, 0x70, true, 1},
      {"SET COLOR TO W/B", 0x00, 0x70, true, 0},
      {"SET  CURSOR OFF", 0x07, 0x70, true, 1},
      {"SET", 0x07, 0x70, true, 1},
  };
  for (const Case& c : cases) {
    auto run = RunStatementsText(std::string(c.lines) + "\r\n");
    EXPECT_EQ(run->services.standard_colour, c.standard) << c.lines;
    EXPECT_EQ(run->services.enhanced_colour, c.enhanced) << c.lines;
    EXPECT_EQ(run->services.screen.cursor_visible, c.cursor_visible) << c.lines;
    EXPECT_EQ(run->console.bells, c.bells) << c.lines;
  }
}

// DOS output goes to standard output and leaves the screen cursor alone, so the next text still
// starts on row 0. The BIOS path puts a tab in one cell as a character; the direct path moves to
// the next multiple of 8, here from column 3 to column 8.
TEST(SetStatements, ScreenIoSelectsThePath) {
  auto run = RunStatementsText(
      "CLEA\r\nSET SCREENIO TO DOS\r\n? 'out'\r\nset screenio to bios\r\n?? 'a\tb'\r\n"
      "SET SCREENIO TO DIRECT\r\n?? '\tc'\r\n");
  EXPECT_EQ(run->console.standard_output, "\r\nout");
  EXPECT_EQ(run->Row(0), Padded("a\tb     c"));
}

TEST(Colours, NewColourAppliesToLaterOutputOnly) {
  auto run = RunStatementsText("CLEA\r\n?? 'a'\r\nSET COLOR TO 31\r\n?? 'b'\r\n@ 1,0 TO 1,1\r\n");
  EXPECT_EQ(run->Attribute(0, 0), 0x07);
  EXPECT_EQ(run->Attribute(0, 1), 0x1F);
  EXPECT_EQ(run->Attribute(1, 1), 0x1F);
}

TEST(RuntimeErrors, MessageOnStandardOutputAndExitCode) {
  auto run = RunStatementsText("MENU\r\n");
  EXPECT_EQ(run->exit_code, 255);
  EXPECT_EQ(run->console.standard_output, "\r\nBRIXT Runtime: Error #000310\r\n\r\n");
}

// The source's error number is printed, padded to six digits, in place of one of the program's
// own. The source is still closed once after the failed read.
TEST(RuntimeErrors, ReadErrorCarriesTheSystemCode) {
  ScriptRun run;
  MemorySource source("PROC\r\n?? 'a'\r\n?? 'b'\r\n", 4);
  source.fail_after = 12;
  source.error = 5;
  EXPECT_EQ(RunScript(source, run.services), 255);
  EXPECT_EQ(run.console.standard_output, "\r\nBRIXT Runtime: Error #000005\r\n\r\n");
  EXPECT_EQ(source.closes, 1);
}

// QUIT alone would exit with 0; a failing close replaces that with 255 and its own error number.
TEST(RuntimeErrors, CloseErrorAtQuit) {
  ScriptRun run;
  MemorySource source("PROC\r\nQUIT\r\n");
  source.close_error = 9;
  EXPECT_EQ(RunScript(source, run.services), 255);
  EXPECT_EQ(run.console.standard_output, "\r\nBRIXT Runtime: Error #000009\r\n\r\n");
}

}  // namespace
}  // namespace qlix
