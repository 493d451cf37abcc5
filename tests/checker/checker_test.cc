/*
 * Feeds small scripts from memory to CheckScript and compares the findings it reports. The helpers
 * collect the findings through the callback and, for most tables, flatten them to strings that
 * hold the line or the column, the severity and the text, so that one comparison covers them
 * together. Most tests are tables that set a faulty script beside a similar one that must give
 * nothing, which guards against false alarms as well as missed ones. Line numbers in the
 * expectations count the PROC line that the tests put in front. The last test also runs each
 * statement and holds the checker's error count against what the run met.
 */
#include "checker/checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/finding_codes.h"
#include "support/script_run.h"

namespace qlix {
namespace {

using testing::MemorySource;
using testing::RunStatementsText;

std::vector<Finding> Check(const std::string& script) {
  // The source lives only for this call. The findings are copied out of the callback in the order
  // they are reported, so the caller can index them, and `[0]` is the first one reported.
  MemorySource source(script);
  std::vector<Finding> findings;
  CheckScript(source, "", [&](const Finding& f) { findings.push_back(f); });
  return findings;
}

// "error: text", "warning: text" or "note: text" for each finding, with its line.
std::vector<std::string> Described(const std::vector<Finding>& findings) {
  // Code and column are left out of the string, so a test that is about either of them reads the
  // Finding itself. What is neither an error nor a warning is written as a note.
  std::vector<std::string> out;
  for (const Finding& f : findings)
    out.push_back(std::to_string(f.line) +
                  (f.severity == Finding::Severity::kError     ? " error: "
                   : f.severity == Finding::Severity::kWarning ? " warning: "
                                                               : " note: ") +
                  f.text);
  return out;
}

TEST(Checker, EachMistakeAndANearLineThatIsFine) {
  struct Case {
    std::string line;
    const char* finding;  // a part of the one finding on line 2, or "" for none
  } cases[] = {
      {"ECHO OFF", "error: not a statement"},
      {"SET COLOUR TO 31", "error: 'SET COLOUR TO 31' names no setting"},
      {"SET COLOR TO 31", ""},
      {"SET TIMEOUT TO 10", ""},
      {"set default to 2", ""},
      {"@ 4,20 PROMT 'Edit'",
       "warning: '@ 4,20 PROMT 'Edit'' is taken as a cursor move; did you mean PROMPT?"},
      {"@ 4,20 PROMPT 'Edit'\nMENU", ""},
      {"@ 4,20 prompt 'Edit'", "did you mean PROMPT?"},
      {"@ 4,20 SAYY 'x'", "did you mean SAY?"},
      {"@ 4,20 say 'x'", "did you mean SAY?"},
      {"@ 1,1 to 5,5", "did you mean TO?"},
      {"@ 1,1 CLEAR 5,5", "did you mean CLEAR TO?"},
      {"@ 4,20 'x'", "is taken as a cursor move"},
      {"@ 4,20", ""},
      {"@ 4,0x1f", ""},
      {"@ 4,20 TO 8", "has no second corner (row,column) after TO: it reads as 8,8"},
      {"@ 4,20 TO 8,30", ""},
      {"@ 4,20 CLEAR TO", "has no second corner"},
      {"@ 2,2 TO 8,50 DUBLE", "'DUBLE' after the box's corners is ignored; did you mean DOUBLE?"},
      {"@ 2,2 TO 8,50 double", ""},
      {"@ 2,2 TO 8,50 thick", "'THICK' after the box's corners is ignored"},
      {"?? 'aba",
       "the line ends in 'a', not in the ' that opens the text: 'a' became the delimiter and the "
       "text reads as 'b'"},
      {"@ 1,1 SAY 'Fine", "the line ends in 'e'"},
      {"? 'closed'", ""},
      {"?", ""},
      {"@ 1,1 SAY ''", ""},
      {"@ 24,78 SAY 'x'", ""},
      {"@ 2,80", "column 80 is off the screen (columns 0-79)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found = Described(Check("PROC\n" + c.line + "\n"));
    if (std::string(c.finding).empty()) {
      EXPECT_TRUE(found.empty()) << c.line << ": " << (found.empty() ? "" : found[0]);
      continue;
    }
    // ASSERT and not EXPECT: `found[0]` is read next and must exist. More than one finding fails
    // as well, so a row may not set off a second rule.
    ASSERT_EQ(found.size(), 1u) << c.line;
    EXPECT_EQ(found[0].substr(0, 2), "2 ") << c.line;
    EXPECT_NE(found[0].find(c.finding), std::string::npos) << c.line << ": " << found[0];
  }
}

// Each finding carries its kind's code, and its severity is the code's.
TEST(Checker, EachFindingCarriesItsCode) {
  // Each body must give exactly one finding. Q104 and Q105 are close: in `SAY '` the quote is
  // itself the last character, so the delimiter is right but nothing closes the text, while `SAY
  // 'open` ends in n, which becomes the delimiter. The two prompts before QUIT share a single
  // Q312.
  struct Case {
    std::string body;
    const char* code;
  } cases[] = {
      {"ECHO OFF\n", "Q101"},
      {"SET COLOUR TO 31\n", "Q102"},
      {"@ 1,1 SAY 'open\n", "Q105"},
      {"@ 1,1 SAY '\n", "Q104"},
      {"@ 4,20 PROMT 'Edit'\n", "Q109"},
      {"@ 4 20 SAY 'x'\n", "Q203"},
      {"@ 30,0 SAY 'x'\n", "Q201"},
      {"@ 5,50 TO 5,10\n", "Q208"},
      {"MENU\n", "Q301"},
      {"@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nQUIT\n", "Q312"},
      {"@ 6,4 LIST 2,40\n", "Q213"},
      {"SET COLOR TO 300\n", "Q501"},
  };
  for (const Case& c : cases) {
    std::vector<Finding> found = Check("PROC\n" + c.body);
    ASSERT_EQ(found.size(), 1u) << c.body;
    EXPECT_EQ(found[0].code, c.code) << c.body;
    // The severity is compared with the entry in the table of kinds, not with a value written
    // here, so a kind whose severity changes needs no change in this test.
    const FindingKind* kind = FindKind(c.code);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(found[0].severity, kind->severity) << c.body;
  }
  EXPECT_EQ(Check("no start line\n")[0].code, "Q401");
  // The codes are found in either case. Both sides are pointers, and the loop above has already
  // shown that Q203 is found, so two null results cannot make this pass.
  EXPECT_EQ(FindKind("q203"), FindKind("Q203"));
  // A known code with one digit more must not match by its beginning.
  EXPECT_EQ(FindKind("Q2031"), nullptr);
}

// A report never sends the script's control bytes to a terminal: each shows
// as the glyph the screen gives it.
TEST(Checker, ControlBytesAreShownAsGlyphs) {
  // The first literal is split after \x1b because a hex escape takes in as many hex digits as
  // follow, and a, b and c are hex digits. Byte 0x1B opens the text, but the line ends in x, so
  // the message has to name the opening byte, which it does by its code page 437 glyph, the left
  // arrow. Byte 0x07 shows as a bullet in the same way.
  struct Case {
    std::string body, part;
  } cases[] = {
      {"?? \x1b"
       "abc\x1bx\n",
       "not in the \u2190 that opens the text"},
      {"?? \x07\n", "the text has no closing \u2022"},
  };
  for (const Case& c : cases) {
    std::vector<Finding> found = Check("PROC\n" + c.body);
    ASSERT_EQ(found.size(), 1u) << c.part;
    EXPECT_NE(found[0].text.find(c.part), std::string::npos) << found[0].text;
    // The cast is needed where char is signed: the bytes of the UTF-8 glyphs are 0x80 and above,
    // would compare as negative numbers and would fail the test.
    for (char byte : found[0].text) EXPECT_GE(static_cast<uint8_t>(byte), 0x20) << found[0].text;
  }
}

// A wide character whose first cell would be column 79 starts the next row;
// a countdown is measured at the width of its timeout's number.
TEST(Checker, WideCharactersAtTheEdgeAndTheCountdownsWidth) {
  // The countdown rows start at column 76 and so have four cells. With 86400 the text is `86400s`:
  // 8, 6, 4 and 0 fill columns 76 to 79, and the second 0 is the first that does not fit. With 99
  // the text `99s` ends at column 78. On row 24 the rest is not shown, while on row 5 it goes on
  // in row 6. The wide character at column 78 fills 78 and 79 exactly.
  struct Case {
    std::string body;
    std::vector<std::string> findings;
  } cases[] = {
      {"@ 3,79 SAY '日'\n",
       {"2 warning: the text runs past column 79: from '日' on it goes on at row 4, column 0"}},
      {"@ 10,79 SAY '漢a'\n",
       {"2 warning: the text runs past column 79: from '漢' on it goes on at row 11, column 0"}},
      {"@ 3,78 SAY '日'\n", {}},
      {"SET TIMEOUT TO 86400\n@ 24,76 COUNTDOWN '#s'\n@ 1,1 PROMPT 'a'\nMENU\n",
       {"3 warning: at the timeout's width (86400 seconds: 5 digits) the countdown '86400s' runs "
        "past the last cell of row 24: from '0' on it is not shown"}},
      {"SET TIMEOUT TO 99\n@ 24,76 COUNTDOWN '#s'\n@ 1,1 PROMPT 'a'\nMENU\n", {}},
      {"SET TIMEOUT TO 1000\n@ 5,76 COUNTDOWN '# s'\n@ 1,1 PROMPT 'a'\nMENU\n",
       {"3 warning: at the timeout's width (1000 seconds: 4 digits) the countdown '1000 s' runs "
        "past column 79: from ' ' on it goes on at row 6, column 0"}},
  };
  // The whole list is compared, so a finding too many fails just as a missing one does.
  for (const Case& c : cases) EXPECT_EQ(Described(Check("PROC\n" + c.body)), c.findings) << c.body;
}

TEST(Checker, LineCutAt128) {
  // The star and the blank count towards the limit: 2 + 200 characters are cut, while 2 + 126 make
  // exactly 128 and pass.
  EXPECT_EQ(Described(Check("PROC\n* " + std::string(200, 'x') + "\n")),
            std::vector<std::string>{"2 warning: the line is cut at 128 characters"});
  EXPECT_TRUE(Check("PROC\n* " + std::string(126, 'x') + "\n").empty());
}

TEST(Checker, StartLineAndShellComments) {
  EXPECT_EQ(Described(Check("echo\n")),
            std::vector<std::string>{
                "1 error: no start line (a line that starts with PROC): nothing would run"});
  EXPECT_EQ(Described(Check("PROCS=$(nproc)\nQUIT\n")),
            std::vector<std::string>{"1 warning: 'PROCS=$(nproc)' is taken as the start line: the "
                                     "statements start after it"});
  EXPECT_TRUE(Check("x\n  proc  \nQUIT\n").empty());
  // Both scripts end their host's run before PROC, so the `# note` line is the only thing left to
  // report. After a shell's first line the error adds the hint about comments; after batch
  // commands the same line gets the error without it.
  std::vector<Finding> shell = Check("#!/bin/sh\nexit\nPROC\n# note\n");
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_NE(shell[0].text.find("comments after the start line begin with * or &&"),
            std::string::npos);
  std::vector<Finding> batch = Check("@echo off\nGOTO :EOF\nPROC\n# note\n");  // no shell script
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0].text.find("comments"), std::string::npos);
}

// Does what Check does but passes a file name, because an ending such as .bat, .CMD or .sh helps
// to decide which host runs the lines before PROC. The result is already in the form Described
// gives.
std::vector<std::string> CheckNamed(const std::string& name, const std::string& script) {
  MemorySource source(script);
  std::vector<Finding> findings;
  CheckScript(source, name, [&](const Finding& f) { findings.push_back(f); });
  return Described(findings);
}

// The script around the statements: a host that runs on into them, its
// variables in a text, a menu the shell makes; each beside a near file
// that gives nothing.
TEST(Checker, TheHostScriptAroundTheStatements) {
  // This menu gives no finding of its own, so what a row expects comes from its host lines or from
  // its own statements.
  const std::string menu = "@ 1,1 PROMPT 'a'\nMENU\n";
  // The rows named `m` have no ending, so the host must show in the script: `%~f0` is batch, a
  // bash first line is a shell. A Python first line gives no warning though nothing ends the run
  // there. The percent signs in `50% off, 20% more` enclose text that is no variable's name, and
  // `$5` is none either. In the here-document with a plain END the shell expands `$entries`, so
  // the checker gives a note; with END in quotes the line reaches Qlix as written, and both it and
  // the MENU without prompts are errors.
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> findings;
  } cases[] = {
      {"m.bat",
       "@ECHO OFF\nqlix %0\nPROC\n" + menu,
       {"3 warning: the batch file runs on into these lines: put GOTO :EOF (or EXIT /B) before "
        "PROC"}},
      {"m.bat", "@ECHO OFF\nqlix %0\nGOTO END\nPROC\n" + menu, {}},
      {"M.CMD", "qlix %0\nEXIT /B\nPROC\n" + menu, {}},
      {"m",
       "qlix \"%~f0\"\nPROC\n" + menu,
       {"2 warning: the batch file runs on into these lines: put GOTO :EOF (or EXIT /B) before "
        "PROC"}},
      {"m.sh",
       "qlix \"$0\"\nPROC\n" + menu,
       {"2 warning: the shell runs on into these lines: put exit before PROC"}},
      {"m", "#!/usr/bin/env bash\nqlix \"$0\"\nexit $?\nPROC\n" + menu, {}},
      {"m", "#!/usr/bin/env python3\nPROC\n" + menu, {}},
      {"m.bat",
       "GOTO :EOF\nPROC\n@ 1,1 SAY 'Hello %USERNAME%'\n",
       {"3 warning: '%USERNAME%' is shown as written: Qlix expands no variable"}},
      {"m.bat", "GOTO :EOF\nPROC\n@ 1,1 SAY '50% off, 20% more'\n", {}},
      {"m.sh",
       "exit\nPROC\n@ 1,1 SAY 'Home: ${HOME}'\n",
       {"3 warning: '${HOME}' is shown as written: Qlix expands no variable"}},
      {"m.sh", "exit\nPROC\n? 'only $5 today'\n", {}},
      {"m.sh",
       "entries=\"@ 2,4 PROMPT 'x'\"\nqlix /dev/stdin <<END\nPROC\nCLEA\n$entries\nMENU\nEND\n",
       {"5 note: this menu is made at run time by the shell: check what it makes with qlix "
        "--check <(\u2026) or by piping it to qlix --check /dev/stdin"}},
      {"m.sh",
       "qlix /dev/stdin <<'END'\nPROC\n$entries\nMENU\nEND\n",
       {"3 error: not a statement (a syntax error at run time: bell, message, waits for a key)",
        "4 error: MENU without a prompt before it (run-time error 310)"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckNamed(c.name, c.script), c.findings) << c.name << ": " << c.script;
}

// The run-on warning looks at the last command before PROC: only an
// unconditional end silences it, and no mention of GOTO or exit does.
TEST(Checker, WhatEndsTheHostsRun) {
  const std::string menu = "PROC\n@ 1,1 PROMPT 'a'\nMENU\n";
  // Comments, blank lines and, in a batch file, REM and :: lines are passed over when the last
  // command is looked for. An end counts only if it is sure to be reached: `exit` after `||` or
  // inside an if does not count, while `exit` after a semicolon and `exec` do. A GOTO whose label
  // stands before PROC does not count either, since the run comes back through the same lines. A
  // label line may stand between a conditional GOTO and a later GOTO :EOF without changing the
  // answer.
  struct Case {
    const char* name;
    std::string before;
    bool runs_on;
  } cases[] = {
      {"m.bat", "IF ERRORLEVEL 1 GOTO EDIT\n:EDIT\nECHO edit\n", true},
      {"m.bat", "IF ERRORLEVEL 1 GOTO EDIT\n:EDIT\nECHO edit\nGOTO :EOF\n", false},
      {"m.bat", "ECHO x\nREM GOTO END\n", true},
      {"m.bat", "GOTO END\nREM the menu\n\n:: and more\n", false},
      {"m.bat", "ECHO Do not GOTO the end\n", true},
      {"m.bat", ":END\nqlix %0\nGOTO END\n", true},  // the label stands before PROC
      {"m.bat", "qlix %0\nGOTO END\n", false},
      {"m.bat", "qlix %0\n@exit /b 3\n", false},
      {"m.bat", "qlix %0\nIF ERRORLEVEL 1 EXIT /B\n", true},
      {"m.bat", "", false},  // PROC on the first line: nothing runs on
      {"m.sh", "qlix \"$0\"\n# we never exit early\n", true},
      {"m.sh", "qlix \"$0\"\nexit\n# the menu\n", false},
      {"m.sh", "qlix \"$0\"; exit $?\n", false},
      {"m.sh", "qlix \"$0\" || exit 1\n", true},
      {"m.sh", "if true; then\n  exit\nfi\n", true},
      {"m.sh", "case $x in\n  *) echo ;;\nesac\nexec true\n", false},
      {"m.sh", "", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found = CheckNamed(c.name, c.before + menu);
    // Only the first finding is looked at. That is enough because the statements after PROC give
    // none, so a warning about running on is the first if it is there at all.
    bool runs_on = !found.empty() && found[0].find("runs on into these lines") != std::string::npos;
    EXPECT_EQ(runs_on, c.runs_on) << c.name << ":\n" << c.before;
  }
}

// << starts a here-document only where the shell reads one.
TEST(Checker, HereDocumentsWhereTheShellReadsThem) {
  // Inside `$(( ))` the two signs are a shift, and inside quotes they are plain text, so neither
  // opens a here-document. The first and the last row put such a decoy before a real one, to show
  // that the decoy does not stop the search for the real one. END and a quoted EOF both serve as
  // the closing word.
  struct Case {
    std::string before;
    bool in_here_document;
  } cases[] = {
      {"x=$((1 << 2))\nqlix /dev/stdin <<END\n", true},
      {"x=$((1 << 2))\n", false},
      {"echo \"a << b\"\n", false},
      {"echo 'a << b'; cat <<'EOF'\n", true},
  };
  for (const Case& c : cases) {
    // The first line makes the host a shell script whatever the case adds. The statements after
    // PROC are in order, so an empty result can be read as being inside a here-document.
    std::vector<std::string> found =
        CheckNamed("m.sh", "#!/bin/sh\n" + c.before + "PROC\n@ 1,1 PROMPT 'a'\nMENU\n");
    // Inside a here-document the shell never runs the statements: no run-on warning.
    EXPECT_EQ(found.empty(), c.in_here_document) << c.before << (found.empty() ? "" : found[0]);
  }
}

// The script's comments silence findings by their codes; a directive that
// names no code, or silences nothing, is a note. The run reads them as comments.
TEST(Checker, CommentsSilenceFindings) {
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> findings;
  } cases[] = {
      {"m", "PROC\n@ 4 20 SAY 'x' && qlix: ignore Q203\n", {}},
      {"m",
       "PROC\n@ 4 20 SAY 'x' && qlix: ignore Q201\n",
       {"2 warning: the row and the column are not separated by a comma: the column reads as 0",
        "2 note: the directive silences no Q201 where it applies"}},
      {"m", "PROC\n* qlix: ignore Q203 Q201\n\n* another comment\n@ 30 20 SAY 'x'\n", {}},
      {"m",
       "PROC\n* qlix: ignore Q203\n@ 1,1 SAY 'a'\n@ 4 20 SAY 'x'\n",
       {"2 note: the directive silences no Q203 where it applies",
        "4 warning: the row and the column are not separated by a comma: the column reads as 0"}},
      {"m", "PROC\n@ 4 20 SAY 'x'\n@ 5 20 SAY 'y'\n* qlix: ignore-file Q203\n", {}},
      {"m",
       "PROC\n@ 4 20 SAY 'x' && qlix: ignore Q2O3\n",
       {"2 warning: the row and the column are not separated by a comma: the column reads as 0",
        "2 note: 'Q2O3' is no finding's code: the directive ignores it (qlix --explain lists the "
        "codes)"}},
      {"m.sh", "qlix \"$0\"\n# qlix: ignore Q402\nPROC\n@ 1,1 PROMPT 'a'\nMENU\n", {}},
      {"m.bat", "qlix %0\nREM qlix: ignore Q402\nPROC\n@ 1,1 PROMPT 'a'\nMENU\n", {}},
      {"m.bat", "qlix %0\n:: qlix: ignore Q402\nPROC\n@ 1,1 PROMPT 'a'\nMENU\n", {}},
      {"m.bat",
       "qlix %0\nREM qlix: ignore Q402\n\nPROC\n@ 1,1 PROMPT 'a'\nMENU\n",
       {"2 note: the directive silences no Q402 where it applies",
        "4 warning: the batch file runs on into these lines: put GOTO :EOF (or EXIT /B) before "
        "PROC"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckNamed(c.name, c.script), c.findings) << c.name << ":\n" << c.script;
  // Without whole-file directives the findings go out as they are found.
  testing::MemorySource source("PROC\n@ 4 20 SAY 'x'\n@ 4 20 SAY 'y' && qlix: ignore Q203\n");
  std::vector<uint64_t> lines;
  CheckScript(
      source, "m", [&](const Finding& f) { lines.push_back(f.line); }, Cp437Page(), false);
  EXPECT_EQ(lines, std::vector<uint64_t>{2});
  // A run reads the directives as the comments they are.
  auto run = RunStatementsText("@ 1,1 SAY 'a' && qlix: ignore Q203\n* qlix: ignore Q201\nQUIT\n");
  EXPECT_EQ(run->exit_code, 0);
  // Row 1 starts with a blank because the text begins at column 1. It also shows that the line was
  // cut at `&&`: with the directive left in, the line would end in 3, and that would be the
  // delimiter instead of the quote.
  EXPECT_EQ(run->Row(1).substr(0, 2), " a");
}

TEST(Checker, ColoursThatHideTheTextOrTheHighlight) {
  // A colour is 16 times the background plus the text colour. So 17 is 1 and 1, blue on blue, and
  // 1F in a COLOR command would be 16 + 15 = 31. Entries keep the colour that was set when their
  // PROMPT was read: in the third script the entry has 31 although 7 is in force at MENU, so
  // ICOLOR 31 hides the highlight. Invisible text is reported at the first write only, and a text
  // of blanks is not reported, since it shows as a filled area.
  struct Case {
    std::string body;
    std::vector<std::string> findings;
  } cases[] = {
      {"SET ICOLOR TO 7\n@ 1,1 PROMPT 'a'\nMENU\n",
       {"4 warning: the highlighted entry looks like the others: SET ICOLOR TO 7 is their colour "
        "too"}},
      {"SET ICOLOR TO 112\n@ 1,1 PROMPT 'a'\nMENU\n", {}},
      {"SET COLOR TO 31\n@ 1,1 PROMPT 'a'\nSET COLOR TO 7\nSET ICOLOR TO 31\nMENU\n",
       {"6 warning: the highlighted entry looks like the others: SET ICOLOR TO 31 is their colour "
        "too"}},
      {"SET COLOR TO 17\n? 'hidden'\n? 'still'\nSET COLOR TO 31\n? 'seen'\n",
       {"3 warning: the text is invisible: colour 17 is blue on blue"}},
      {"SET COLOR TO 17\n@ 1,1 SAY '    '\n", {}},  // blanks in blue: a fill
      {"SET COLOR TO 1F\n",
       {"2 warning: '1F' reads as 1: what follows the number is ignored (as a batch file's COLOR "
        "this would be 31)"}},
      {"SET COLOR TO 0x1F\n",
       {"2 warning: '0x1F' is hexadecimal, which a SET line never reads (it is upper-cased first): "
        "it reads as 0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Described(Check("PROC\n" + c.body)), c.findings) << c.body;
}

TEST(Checker, MisspeltWordsAndOtherLanguagesComments) {
  // A hint is given only for a near miss: SPEED is too far from the known settings, and REMARK is
  // not the word REM. The rows that look like shell lines check that `qlix` is not mistaken for a
  // misspelt QUIT.
  struct Case {
    const char* line;
    const char* hint;  // what the error ends with; "" for no hint
  } cases[] = {
      {"SET COLOUR TO 31", "; did you mean COLOR?"},
      {"SET DEFALT TO 2", "; did you mean DEFAULT?"},
      {"SET CURSER OFF", "; did you mean CURSOR?"},
      {"SET SPEED TO 3", ""},
      {"CLAE", "; did you mean CLEA?"},
      {"QIUT", "; did you mean QUIT?"},
      {"MNEU", "; did you mean MENU?"},
      {"qlix \"$0\"", ""},  // a shell line is no QUIT
      {"exit $?", ""},
      {"ECHO OFF", ""},
      {"REM a comment", "; comments after the start line begin with * or &&"},
      {":: a comment", "; comments after the start line begin with * or &&"},
      {"REMARK", ""},
  };
  for (const Case& c : cases) {
    std::vector<Finding> findings = Check("PROC\n" + std::string(c.line) + "\n");
    ASSERT_EQ(findings.size(), 1u) << c.line;
    // A hint never softens the finding: the line is an error with or without one.
    EXPECT_EQ(findings[0].severity, Finding::Severity::kError) << c.line;
    const std::string& text = findings[0].text;
    if (*c.hint) {
      EXPECT_TRUE(text.ends_with(c.hint)) << c.line << ": " << text;
    } else {
      // The plain message ends with these words, so finding them at the very end shows that no
      // hint was added after them.
      EXPECT_TRUE(text.ends_with("waits for a key)")) << c.line << ": " << text;
    }
  }
}

// Each finding beside a near line that gives none.
TEST(Checker, SettingsThatReadAsAnotherNumber) {
  // A colour is kept in one byte: 300 - 256 = 44, and -7 + 256 = 249, while 255 still fits. A
  // timeout is held to 86400 seconds, the length of a day. Hexadecimal fails on a SET line because
  // upper-casing turns 0x into 0X, so only the leading 0 is read. Trailing blanks, a negative
  // timeout and a missing value give no finding.
  struct Case {
    const char* line;
    const char* finding;  // "" for none
  } cases[] = {
      {"SET COLOR TO red", "'red' holds no number: it reads as 0"},
      {"SET COLOR TO 0x1F",
       "'0x1F' is hexadecimal, which a SET line never reads (it is upper-cased first): it reads as "
       "0"},
      {"SET COLOR TO 31", ""},
      {"SET COLOR TO 300", "300 is no colour (0-255): it is taken as 44"},
      {"SET ICOLOR TO 255", ""},
      {"SET ICOLOR TO -7", "-7 is no colour (0-255): it is taken as 249"},
      {"SET TIMEOUT TO ten", "'ten' holds no number: it reads as 0"},
      {"SET TIMEOUT TO 1.5", "'1.5' reads as 1: what follows the number is ignored"},
      {"SET TIMEOUT TO 2x", "'2x' reads as 2: what follows the number is ignored"},
      {"SET TIMEOUT TO 2  ", ""},
      {"SET TIMEOUT TO 100000", "100000 is more than a day: the timeout is 86400 seconds"},
      {"SET TIMEOUT TO 0", ""},
      {"SET TIMEOUT TO -5", ""},
      {"SET DEFAULT TO two", "'two' holds no number: it reads as 0"},
      {"SET DEFAULT TO 2", ""},
      {"SET COLOR TO", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found = Described(Check("PROC\n" + std::string(c.line) + "\n"));
    if (!*c.finding) {
      EXPECT_TRUE(found.empty()) << c.line << ": " << (found.empty() ? "" : found[0]);
    } else {
      // The expected text is the whole finding, not a part of it, so the wording and the absence
      // of a second finding are both checked.
      EXPECT_EQ(found, std::vector<std::string>{"2 warning: " + std::string(c.finding)}) << c.line;
    }
  }
}

// "column: severity: text" for the one finding on the line after PROC and
// CLEA, or "" when there is none.
std::string OnlyFinding(const std::string& line) {
  std::vector<Finding> findings = Check("PROC\nCLEA\n" + line + "\n");
  // A lone PROMPT also sets off the finding that no MENU follows. It is dropped here so that rows
  // with a PROMPT can be about something else. The match is by wording, so a change to that
  // message has to be made here too.
  std::erase_if(findings, [](const Finding& f) {
    return f.text.find("no MENU follows") != std::string::npos;
  });
  if (findings.empty()) return "";
  // Two findings give a string that no row expects, so the comparison fails and prints both texts.
  if (findings.size() > 1) return "more than one: " + findings[0].text + " / " + findings[1].text;
  const Finding& f = findings[0];
  // Anything that is not an error is written as a warning here, notes included. Use Described
  // where that difference matters.
  return std::to_string(f.column) +
         (f.severity == Finding::Severity::kError ? ": error: " : ": warning: ") + f.text;
}

// Each finding beside a near line that gives none.
TEST(Checker, CoordinatesThatReadAsAnotherNumber) {
  // Columns count from 1 and point at the character that causes the trouble: in `@ 5,20x` that is
  // the x at 7, not the number at 5. A keyword may follow a number directly, as in `20SAY`. In `@
  // 1,1 TO 8 30` the missing column takes the row's 8, but in a line's first place it reads as 0.
  // A small 0x is read as hexadecimal in a SAY line, but not in TO and CLEAR TO lines, which are
  // upper-cased first. 4294967297 is 2^32 + 1 and wraps to 1; row 256 wraps to 0.
  struct Case {
    const char* line;
    const char* finding;
  } cases[] = {
      {"@ 4 20 PROMPT 'Edit'",
       "5: warning: the row and the column are not separated by a comma: the column reads as 0"},
      {"@ 4,20 PROMPT 'Edit'", ""},
      {"@ 4;20 SAY 'x'", "4: warning: ';' after the row is no comma: the column reads as 0"},
      {"@ 5.20 SAY 'x'", "4: warning: '.' after the row is no comma: the column reads as 0"},
      {"@ 5:20 SAY 'x'", "4: warning: ':' after the row is no comma: the column reads as 0"},
      {"@ 5 SAY 'x'", "5: warning: no comma after the row: the column reads as 0"},
      {"@ 5 , 20 SAY 'x'", ""},
      {"@ x,5 SAY 'x'", "3: warning: 'x' holds no number: the row reads as 0"},
      {"@ ,5 SAY 'x'", "3: warning: no row is given: it reads as 0"},
      {"@ 5x,3 SAY 'x'", "4: warning: '5x' reads as 5: 'x' ends the row"},
      {"@ 5,20x SAY 'x'", "7: warning: '20x' reads as 20: 'x' ends the column"},
      {"@ 5,20.5 SAY 'x'", "7: warning: '20.5' reads as 20: '.' ends the column"},
      {"@ 5,20SAY 'x'", ""},
      {"@1,1TO 5,5 DOUBLE", ""},
      {"@ 1,0X1F SAY 'x'",
       "5: warning: '0X1F' is not read as hexadecimal (that starts with 0x, a small x): the column "
       "reads as 0"},
      {"@ 1,0x1f SAY 'x'", ""},
      {"@ 0,1 TO 0x5,9",
       "10: warning: '0x5' is hexadecimal, which this line never reads (it is upper-cased first): "
       "the row reads as 0"},
      {"@ 1,1 TO 5,9", ""},
      {"@ 0x1,1 CLEAR TO 5,9",
       "3: warning: '0x1' is hexadecimal, which this line never reads (it is upper-cased first): "
       "the row reads as 0"},
      {"@ 1,1 TO 8 30",
       "12: warning: the row and the column are not separated by a comma: the column reads as 8"},
      {"@ 4294967297,1 SAY 'x'",
       "3: warning: '4294967297' is too big for a number: the row wraps round to 1"},
      {"@ 256,0", "3: warning: row 256 is taken modulo 256, as 0"},
      {"SET COLOR TO red", "14: warning: 'red' holds no number: it reads as 0"},
      {"SET TIMEOUT TO 0x2",
       "16: warning: '0x2' is hexadecimal, which a SET line never reads (it is upper-cased first): "
       "it reads as 0"},
      {"SET TIMEOUT TO 4294967297",
       "16: warning: '4294967297' is too big for a number: it wraps round to 1"},
      {"SET TIMEOUT TO 1.5", "17: warning: '1.5' reads as 1: what follows the number is ignored"},
      {"SET TIMEOUT TO 15", ""},
      {"SET COLOR TO  \t31",
       "15: warning: a tab stands before the number, and a number is read after blanks only: it "
       "reads as 0"},
      {"@ 1, \t5 SAY 'x'",
       "6: warning: a tab stands before the number, and a number is read after blanks only: the "
       "column reads as 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(OnlyFinding(c.line), c.finding) << c.line;
}

// What a write shows is told where the cursor is known: after CLEA or a
// placed statement.
TEST(Checker, WritesThatWrapScrollOrStartOffTheScreen) {
  // `Hello world!` has 12 characters. From column 68 it ends at 79 and fits; from column 70 ten of
  // them fit and the d is the first past the edge. The opening quote is byte 12 of that line, so
  // the d, the 11th character, is at 23. Filling the last cell of row 24 already scrolls, though
  // nothing runs past it; the same on row 23 is harmless. In the tab row b stands at 71, and the
  // tab goes from 72 to the next stop at 80, so the c falls on the next row.
  struct Case {
    std::string line;
    const char* finding;
  } cases[] = {
      {"@ 5,70 SAY 'Hello world!'",
       "23: warning: the text runs past column 79: from 'd' on it goes on at row 6, column 0"},
      {"@ 5,68 SAY 'Hello world!'", ""},
      {"@ 5,70 PROMPT 'Hello world!'",
       "26: warning: the text runs past column 79: from 'd' on it goes on at row 6, column 0"},
      {"@ 24,70 SAY 'Hello world!'",
       "24: warning: the text runs past column 79 of row 24: the screen scrolls up a row and from "
       "'d' on it goes on at row 24, column 0"},
      {"@ 24,75 SAY 'Hello'",
       "18: warning: the text fills the last cell of row 24: the screen scrolls up a row"},
      {"@ 24,75 PROMPT 'Hello'",
       "21: warning: the text fills the last cell of row 24: the screen scrolls up a row when the "
       "entry is first written"},
      {"@ 24,74 SAY 'Hello'", ""},
      {"@ 23,75 SAY 'Hello'", ""},
      {"@ 5,70 SAY 'ab\tc'",
       "16: warning: the text runs past column 79: from 'c' on it goes on at row 6, column 0"},
      {"@ 5,85 SAY 'Hello'",
       "5: warning: column 85 is off the screen (columns 0-79): its first character is lost and "
       "the rest shows from row 6, column 0"},
      {"@ 5,-3 SAY 'Hello'",
       "5: warning: column -3 is off the screen (columns 0-79): its first character is lost and "
       "the rest shows from row 6, column 0"},
      {"@ 30,2 SAY 'Down'",
       "3: warning: row 30 is off the screen (rows 0-24): nothing of the text shows"},
      {"@ -1,0 SAY 'Up'",
       "3: warning: row -1 is off the screen (rows 0-24): nothing of the text shows"},
      {"@ 30,2",
       "3: warning: row 30 is off the screen (rows 0-24): what is written next starts off the "
       "screen"},
      {"@ 1,1 TO 30,5",
       "10: warning: row 30 is off the screen (rows 0-24): only what lies on the screen is drawn"},
      {"?? '" + std::string(79, 'x') + "'", ""},
      // Wide characters take two cells; one that would start in column 79 starts the next row.
      {"@ 5,76 SAY '日本'", ""},
      {"@ 5,77 SAY '日本'",
       "16: warning: the text runs past column 79: from '本' on it goes on at row 6, column 0"},
      {"@ 5,72 SAY 'Łódź Łódź'",
       "26: warning: the text runs past column 79: from 'ź' on it goes on at row 6, column 0"},
      {"? '" + std::string(80, 'x') + "'", ""},
      {"?? '" + std::string(80, 'x') + "'", ""},  // fills row 0 and leaves the cursor on row 1
  };
  for (const Case& c : cases) EXPECT_EQ(OnlyFinding(c.line), c.finding) << c.line;
  // Where the cursor is the terminal's, a write at it is not judged.
  EXPECT_TRUE(Check("PROC\n?? '" + std::string(80, 'x') + "'\n").empty());
  // The first write fills columns 0 to 78, so the a of the second one takes column 79 and the b is
  // the first to go on at row 1. This shows that the cursor is carried from one write to the next.
  EXPECT_EQ(
      Described(Check("PROC\nCLEA\n?? '" + std::string(79, 'x') + "'\n?? 'ab'\n")),
      std::vector<std::string>{
          "4 warning: the text runs past column 79: from 'b' on it goes on at row 1, column 0"});
  // The cursor follows every write, the syntax error's message included.
  EXPECT_EQ(
      Described(Check("PROC\nCLEA\n@ 24,0 SAY 'a'\nECHO\n?? '" + std::string(60, 'x') + "'\n"))
          .back(),
      "5 warning: the text runs past column 79 of row 24: the screen scrolls up a row and from 'x' "
      "on it goes "
      "on at row 24, column 0");
  // No CLEA is needed here, because the placed move makes the cursor known. That move has a
  // warning of its own, which is why the last finding is the one compared.
  EXPECT_EQ(
      Described(Check("PROC\n@ 40,0\n?? 'x'\n")).back(),
      "3 warning: the cursor is off the screen (row 40, column 0): nothing of the text shows");
}

TEST(Checker, TextsWhoseDelimiterIsNotTheQuote) {
  // The line's last character is the delimiter and the text starts after its first appearance. In
  // `@ 1,1 SAY ,hello,` that is the comma between row and column, so the text takes in the SAY.
  // Where the last character appears just once, as the n of `'open`, it opens and closes at the
  // same place and the text is empty. The limit of 80 counts characters, not bytes: after 3 bytes
  // and 80 two-byte letters the cut is at byte 164. A string is split where two question marks
  // would meet a quote, which older C++ reads as a trigraph.
  struct Case {
    std::string line;
    const char* finding;
  } cases[] = {
      {"@ 1,1 SAY ,hello,",
       "4: warning: the delimiter ',' (the line's last character) first stands before the text: "
       "the text reads as '1 SAY ,hello'"},
      {"@ 1,1 SAY |hello|", ""},
      {"@ 5,20 SAY 'Print'   # second",
       "29: warning: the line ends in 'd', not in the ' that opens the text: 'd' became the "
       "delimiter and the text reads as ''"},
      {"@ 5,20 SAY 'Print'   && second", ""},
      {"? 'tab'\t",
       "8: warning: the line ends in a tab, not in the ' that opens the text: a tab became the "
       "delimiter and the text reads as ''"},
      {"? 'open",
       "7: warning: the line ends in 'n', not in the ' that opens the text: 'n' became the "
       "delimiter and the text reads as ''"},
      {"? '", "3: warning: the text has no closing ': it reads as ''"},
      {"? '" + std::string(81, 'x') + "'", "84: warning: the text is cut at 80 characters"},
      {"? '" + std::string(80, 'x') + "'", ""},
      {"? 'éééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé-'",
       "164: warning: the text is cut at 80 characters"},
      {"? '" + std::string(40, 'x') + "éééééééééééééééééééééééééééééééééééééééé'", ""},
      {"? «quoted«", ""},
      {"? «quoted»",
       "11: warning: the line ends in '»', not in the « that opens the text: '»' became the "
       "delimiter and the text reads as ''"},
      {"@ 1,1 SAY 'Tom && Jerry'",
       "16: warning: '&&' starts a comment even inside a text: the line ends before it and the "
       "text reads as ''"},
      {"@ 1,1 SAY 'Tom' && Jerry", ""},
      {"? 'a' && the 'a' key", ""},
      // The words are found anywhere in the line: a prompt whose text holds one is another
      // statement.
      {"@ 4,20 PROMPT 'Why?"
       "?'",
       "19: warning: the line holds '?"
       "?', so it is taken as a SAY: it shows the text but makes no menu entry"},
      {"@ 4,20 PROMPT 'SAY it'",
       "16: warning: the line holds 'SAY', so it is taken as a SAY: it shows the text but makes no "
       "menu entry"},
      {"@ 4,20 PROMPT 'CLEAR TO'",
       "16: warning: the line holds 'CLEAR TO', so it is taken as a CLEAR TO: it clears a region "
       "and makes no menu entry"},
      {"@ 4,20 PROMPT 'Go TO'", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(OnlyFinding(c.line), c.finding) << c.line;
}

// The column is the byte offset in the line as it stands in the file:
// before the leading blanks go and before UTF-8 becomes code page 437.
TEST(Checker, ColumnsCountTheFilesBytes) {
  // In the first accented row the quote is byte 3, the two letters take bytes 4 to 7, the closing
  // quote is 8 and the x is 10. A letter written as e and a combining mark takes three bytes, so
  // two of them move the x to 12, although each ends up as one character. The leading blanks and
  // the tab count one each. The last literal is split because the e after \x81 would be read as
  // part of the escape.
  struct Case {
    const char* line;
    uint64_t column;
  } cases[] = {
      {"SET COLOR TO red", 14},
      {"   SET COLOR TO red", 17},
      {"\t SET COLOR TO red", 16},
      {"? '\xC3\xA9\xC3\xA9' x", 10},  // two two-byte letters before the x
      {"? '\xE2\x94\x80' x", 9},       // a three-byte box line
      {"? '\xE9' x", 7},               // not UTF-8: a byte is a character
      {"? 'e\xCC\x81"
       "e\xCC\x81' x",
       12},  // é as e and a combining mark, composed
  };
  for (const Case& c : cases) {
    std::vector<Finding> findings = Check("PROC\n" + std::string(c.line) + "\n");
    ASSERT_EQ(findings.size(), 1u) << c.line;
    EXPECT_EQ(findings[0].column, c.column) << c.line << ": " << findings[0].text;
  }
  // The two leading blanks count towards the 128 as well: the column names the first byte that is
  // cut off, 129 in the file's own line.
  std::vector<Finding> cut = Check("PROC\n  * " + std::string(200, 'x') + "\n");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].column, 129u);
  EXPECT_EQ(Check("echo\n")[0].column, 0u);  // no start line: no place
}

TEST(Checker, MenusAndBoxesThatDoNotDoWhatTheySay) {
  // 65538 is 65536 + 2, and the expected finding shows that it is not wrapped to 2, which would
  // name an entry. The shared letter is found past a leading blank and without regard to case, so
  // `Edit` and ` exit` clash. Corners that share a row or a column make a line, which draws
  // nothing when it runs backwards, while a box with its corners swapped is still drawn, but
  // folded; hence the two different warnings.
  struct Case {
    std::string body;
    std::vector<std::string> findings;
  } cases[] = {
      {"@ 1,1 PROMPT '   '\nMENU\n",
       {"2 warning: the entry's text is empty or only blanks: an entry nobody can see"}},
      {"@ 1,1 PROMPT ' a '\nMENU\n", {}},
      {"@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nQUIT\n",
       {"2 warning: no MENU follows this PROMPT and the 1 after it: they are never offered"}},
      {"@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nMENU\n", {}},
      {"SET DEFAULT TO 3\n@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nMENU\n",
       {"5 warning: SET DEFAULT TO 3 on line 2 names no entry of this menu (it has 2): it starts "
        "on entry 1"}},
      {"SET DEFAULT TO 2\n@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nMENU\n", {}},
      {"SET DEFAULT TO 65538\n@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nMENU\n",
       {"5 warning: SET DEFAULT TO 65538 on line 2 names no entry of this menu (it has 2): it "
        "starts on entry 1"}},
      {"@ 1,1 PROMPT 'Edit'\n@ 2,1 PROMPT ' exit'\nMENU\n",
       {"3 note: this entry starts with the same letter as the entry on line 2: that letter picks "
        "only the first of them"}},
      {"@ 1,1 PROMPT 'Edit'\n@ 2,1 PROMPT 'Print'\nMENU\n", {}},
      {"@ 8,50 TO 2,10\n",
       {"2 warning: the second corner is above or left of the first: the frame is drawn folded"}},
      {"@ 2,10 TO 8,50\n", {}},
      {"@ 5,50 TO 5,10\n",
       {"2 warning: the line runs backwards: it draws nothing (write the smaller place first)"}},
      {"@ 9,10 TO 2,10 DOUBLE\n",
       {"2 warning: the line runs backwards: it draws nothing (write the smaller place first)"}},
      {"@ 2,10 TO 9,10\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Described(Check("PROC\n" + c.body)), c.findings) << c.body;
}

// A list: each finding beside a near script that gives none.
TEST(Checker, Lists) {
  // Row 30 is off the screen but inside a list's page, so these entries are in order only when a
  // LIST whose columns hold column 4 comes before them.
  const std::string entries = "@ 2,4 PROMPT 'a'\n@ 30,4 PROMPT 'b'\n";
  // What counts is whether a place lies in the list's columns, here mostly 4 to 40. The entry at
  // `30,50` is outside them, so the screen's limit of 24 rows applies to it. `too long` takes 8
  // cells from column 4 to 11, so a window that ends at 10 cuts it and one that ends at 11 does
  // not. Order matters too: a footer below the window reaches the screen only if it is drawn
  // before the LIST line. The page ends at row 255, so a new line from there goes on at row 0,
  // while one from row 254 is fine.
  struct Case {
    std::string body;
    std::vector<std::string> findings;
  } cases[] = {
      {"@ 2,4 LIST 6,40\n" + entries + "MENU\n", {}},  // row 30 is in the page
      {"@ 2,4 LIST 6,40\n@ 2,50 PROMPT 'a'\nMENU\n",
       {"4 warning: the list declared on line 2 holds no entry of this menu"}},
      {"@ 2,4 LIST 6,40\n@ 1,10 PROMPT 'x'\n" + entries + "MENU\n",
       {"3 warning: the entry stands in the list's columns above its window (line 2), so outside "
        "the list"}},
      {"@ 1,10 SAY 'Logs'\n@ 2,4 LIST 6,40\n" + entries + "MENU\n", {}},
      {"@ 2,4 LIST 6,40\n@ 8,4 SAY 'footer'\n" + entries + "MENU\n",
       {"3 warning: row 8 below the list's window inside its columns is in the list's page, not "
        "on the screen: it shows only when the list scrolls there (draw what stands under the "
        "window before the LIST line)"}},
      {"@ 8,4 SAY 'footer'\n@ 2,4 LIST 6,40\n" + entries + "MENU\n", {}},
      {"@ 2,4 LIST 6,40\n@ 8,4 PROMPT 'c'\n@ 8,20 SAY 'beside'\n" + entries + "MENU\n", {}},
      {"@ 2,4 LIST 6,10\n@ 2,4 PROMPT 'too long'\nMENU\n",
       {"3 warning: the text runs past the list's last column (10): the rest is cut"}},
      {"@ 2,4 LIST 6,11\n@ 2,4 PROMPT 'too long'\nMENU\n", {}},
      {"@ 2,4 LIST 6,40\n@ 30,50 PROMPT 'b'\n@ 2,4 PROMPT 'a'\nMENU\n",
       {"3 warning: row 30 is off the screen (rows 0-24): nothing of the text shows"}},
      {"@ 6,4 LIST 2,40\n@ 2,4 PROMPT 'a'\nMENU\n",
       {"2 warning: the list window needs 0 <= r1 <= r2 <= 24 and 0 <= c1 <= c2 <= 79: this LIST "
        "is taken as a cursor move"}},
      {"@ 2,4 LIST 6,40\n@ 9,4 LIST 12,40\n" + entries + "MENU\n",
       {"3 warning: a run has one list, declared on line 2: this LIST is taken as a cursor move"}},
      {"@ 2,0 LIST 6,40\n@ 255,0 SAY 'x'\n? 'next'\n",
       {"4 warning: the new line goes past row 255, the list's page's last: it goes on at row 0"}},
      {"@ 2,0 LIST 6,40\n@ 254,0 SAY 'x'\n? 'next'\n", {}},
      {"@ 2,4 LSIT 6,40\n",
       {"2 warning: '@ 2,4 LSIT 6,40' is taken as a cursor move; did you mean LIST? (words in @ "
        "lines are capitals)"}},
      {"@ 2,4 LIST 6,40\n@ 2,4 PROMPT 'Edit'\n@ 3,4 PROMPT 'exit'\n@ 4,4 PROMPT '2'\nMENU\n",
       {}},  // letters find in a list: no shared-letter or digit notes
  };
  for (const Case& c : cases) EXPECT_EQ(Described(Check("PROC\n" + c.body)), c.findings) << c.body;
}

// The countdown and the messages: read as SAY is, shown only while a menu
// runs; each finding beside a near line that gives none.
TEST(Checker, CountdownsMessagesAndDigits) {
  // The entry `abc` at column 1 takes columns 1 to 3, so a message at 3 runs over it and one at 4
  // does not. The message at 24,75 has five cells, up to the n of `long`, and loses the rest from
  // the g on. A MESSAGE belongs to the PROMPT before it, so a second one replaces the first unless
  // another PROMPT stands between. The digit note appears only where two entries compete: with
  // `1st` in first place, its number and its text pick the same entry.
  struct Case {
    std::string body;
    std::vector<std::string> findings;
  } cases[] = {
      {"@ 20,2 COUNTDOWN 'in # s'\n@ 1,1 PROMPT 'a'\nMENU\n",
       {"4 warning: no timeout runs at this MENU: the countdown never shows"}},
      {"SET TIMEOUT TO 5\n@ 20,2 COUNTDOWN 'in # s'\n@ 1,1 PROMPT 'a'\nMENU\n", {}},
      {"@ 23,0 MESSAGE 'help'\n@ 1,1 PROMPT 'a'\nMENU\n",
       {"2 warning: a MESSAGE before any PROMPT belongs to no entry: it shows nothing"}},
      {"@ 1,1 PROMPT 'a'\n@ 23,0 MESSAGE 'help'\n@ 23,0 MESSAGE 'more'\nMENU\n",
       {"4 warning: a second MESSAGE for the entry on line 2: it replaces the one on line 3"}},
      {"@ 1,1 PROMPT 'a'\n@ 23,0 MESSAGE 'help'\n@ 2,1 PROMPT 'b'\n@ 23,0 MESSAGE 'more'\nMENU\n",
       {}},
      {"@ 1,1 PROMPT 'abc'\n@ 1,3 MESSAGE 'help'\nMENU\n",
       {"3 warning: the message runs over the entry on line 2: the entry's redraws and the text "
        "take turns in its cells"}},
      {"@ 1,1 PROMPT 'abc'\n@ 1,4 MESSAGE 'help'\nMENU\n", {}},
      {"SET TIMEOUT TO 5\n@ 1,1 PROMPT 'abc'\n@ 1,0 COUNTDOWN '# s'\nMENU\n",
       {"4 warning: the countdown runs over the entry on line 3: the entry's redraws and the text "
        "take turns in its cells"}},
      {"@ 1,1 PROMPT 'a'\n@ 24,75 MESSAGE 'a long help'\nMENU\n",
       {"3 warning: the text runs past the last cell of row 24: from 'g' on it is not shown"}},
      {"@ 1,1 PROMPT 'Edit'\n@ 2,1 PROMPT '1st'\nMENU\n",
       {"2 note: the digit 1 picks the entry on line 3, whose text starts with it, not this "
        "entry"}},
      {"@ 1,1 PROMPT '1st'\n@ 2,1 PROMPT 'Edit'\nMENU\n", {}},
      {"@ 1,1 PROMPT 'a'\n@ 1,20 COUNTDWN 'in # s'\nMENU\n",
       {"3 warning: '@ 1,20 COUNTDWN 'in # s'' is taken as a cursor move; did you mean "
        "COUNTDOWN? (words in @ lines are capitals)"}},
      {"@ 4,20 MESSAGE 'SAY it'\n",
       {"2 warning: the line holds 'SAY', so it is taken as a SAY: it shows the text but gives no "
        "entry a message"}},
      {"@ 4,20 COUNTDOWN 'PROMPT'\nMENU\n",
       {"2 warning: the line holds 'PROMPT', so it is taken as a PROMPT: it makes a menu entry and "
        "keeps no countdown"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Described(Check("PROC\n" + c.body)), c.findings) << c.body;
}

TEST(Checker, MenuPromptsAndTheLinesAfterTheEnd) {
  // MENU without a prompt is an error because the run stops there, while two prompts at one place
  // still run and give only a warning.
  EXPECT_EQ(
      Described(Check("PROC\nMENU\n")),
      std::vector<std::string>{"2 error: MENU without a prompt before it (run-time error 310)"});
  EXPECT_EQ(
      Described(Check("PROC\n@ 1,1 PROMPT 'a'\n@ 1,1 PROMPT 'b'\nMENU\n")),
      std::vector<std::string>{"3 warning: a prompt at the same place as the prompt on line 2"});
  // After MENU only prompts are looked at; a batch file's own lines are fine.
  EXPECT_EQ(
      Described(Check("PROC\n@ 1,1 PROMPT 'a'\nMENU\nECHO x\n@PROMPT $P$G\n@ 2,1 PROMPT 'b'\n")),
      std::vector<std::string>{"6 warning: a PROMPT after the MENU on line 3 is never offered"});
  // After QUIT not even a late PROMPT is reported, unlike after MENU above.
  EXPECT_TRUE(Check("PROC\nQUIT\nECHO x\n@ 2,1 PROMPT 'b'\n").empty());
  std::string many = "PROC\n";
  // The 100 prompts go to 25 rows and 4 columns, so no two share a place and the warning for that
  // stays out of the result.
  for (int i = 0; i < 100; ++i)
    many += "@ " + std::to_string(i % 25) + "," + std::to_string(i / 25) + " PROMPT 'x'\n";
  std::vector<Finding> findings = Check(many + "MENU\n");
  std::erase_if(findings, [](const Finding& f) { return f.severity == Finding::Severity::kNote; });
  std::vector<std::string> full = Described(findings);  // the notes: every entry starts with x
  ASSERT_EQ(full.size(), 1u);  // the run ends at the 91st prompt: nothing after it is reached
  EXPECT_EQ(full[0], "92 error: more prompts than the prompt area holds (run-time error 271)");
}

// Every syntax error and run-time error that a run meets, the checker
// reports as an error on the same line, and nothing else as an error.
TEST(Checker, ErrorsAreWhatARunMeets) {
  // The list mixes lines that run with near misses of them, such as `:END` and `:ENDE`, or the
  // same SET line with different spacing and case. No expected result is written down: what the
  // run does is the measure.
  const char* lines[] = {"ECHO OFF",
                         "echo",
                         "SET",
                         "SET COLOR W/B",
                         "SET COLOR TO W/B",
                         "SET  CURSOR OFF",
                         "set cursor off",
                         "SET SCREENIO TO VGA",
                         "SETX",
                         "QUITTING",
                         ":END",
                         ":ENDE",
                         "CLEAR",
                         "CLS",
                         "* x",
                         "&& x",
                         "#",
                         "??",
                         "?x",
                         "@",
                         "@@",
                         "MEN",
                         "PRO",
                         "REM x",
                         "GOTO END",
                         "SET ICOLOR TO 78",
                         "SET COLOR",
                         "SET CURSOR",
                         "SET SCREENIO TO DOS",
                         "\tQUIT",
                         "@ 1,1 PROMPT 'a'",
                         "MENU"};
  for (const char* line : lines) {
    std::string body = std::string(line) + "\r\n";
    // A syntax error waits for a key and a menu waits for a choice, so a few keys are supplied to
    // let the run go on.
    auto run = RunStatementsText(body, std::vector<KeyCode>(4, 'k'));
    int run_errors = 0;
    // Each match moves the search one character on, so the same message is not counted twice and a
    // second one further along is still found.
    for (std::size_t at = 0;
         (at = run->console.echoed.find("syntax error at line:", at)) != std::string::npos; ++at)
      ++run_errors;
    // A run-time error ends the run, so it can add only one to the count.
    if (run->console.standard_output.find("BRIXT Runtime: Error") != std::string::npos)
      ++run_errors;
    int check_errors = 0;
    // Only errors are counted, as warnings and notes are about lines that the run accepts. The run
    // gets the statements alone, but the checker needs PROC before them. Both get CR LF line ends,
    // so the comparison also covers a carriage return at the end of a statement.
    for (const Finding& f : Check("PROC\r\n" + body))
      check_errors += f.severity == Finding::Severity::kError;
    EXPECT_EQ(check_errors, run_errors) << line;
  }
}

}  // namespace
}  // namespace qlix
