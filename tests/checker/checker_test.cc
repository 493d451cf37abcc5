#include "checker/checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_run.h"

namespace qlix {
namespace {

using testing::MemorySource;
using testing::RunStatementsText;

std::vector<Finding> Check(const std::string& script) {
  MemorySource source(script);
  std::vector<Finding> findings;
  CheckScript(source, [&](const Finding& f) { findings.push_back(f); });
  return findings;
}

// "error: text", "warning: text" or "note: text" for each finding, with its line.
std::vector<std::string> Described(const std::vector<Finding>& findings) {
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
      {"@ 4,20 PROMT 'Edit'", "warning: '@ 4,20 PROMT 'Edit'' is taken as a cursor move; did you mean PROMPT?"},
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
      {"? 'open", "the line ends in 'n', not in the ' that opens the text: 'n' became the delimiter and the text reads as ''"},
      {"?? 'aba", "the line ends in 'a', not in the ' that opens the text: 'a' became the delimiter and the text reads as 'b'"},
      {"@ 1,1 SAY 'Fine", "the line ends in 'e'"},
      {"@ 5,20 SAY 'Print'   # second", "the line ends in 'd', not in the ' that opens the text"},
      {"? 'tab'\t", "the line ends in a tab, not in the '"},
      {"? '", "the text has no closing ': it reads as ''"},
      {"? 'closed'", ""},
      {"?", ""},
      {"@ 1,1 SAY ''", ""},
      {"? '" + std::string(81, 'x') + "'", "the text is cut at 80 characters"},
      {"? '" + std::string(80, 'x') + "'", ""},
      {"@ 30,2 SAY 'x'", "row 30 is off the screen (rows 0-24)"},
      {"@ 24,79 SAY 'x'", ""},
      {"@ 2,80", "column 80 is off the screen (columns 0-79)"},
      {"@ -1,0", "row -1 is off the screen"},
      {"@ 256,0", "row 256 is taken modulo 256, as 0"},
      {"@ 1,1 TO 30,5", "row 30 is off the screen"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found = Described(Check("PROC\n" + c.line + "\n"));
    if (std::string(c.finding).empty()) {
      EXPECT_TRUE(found.empty()) << c.line << ": " << (found.empty() ? "" : found[0]);
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.line;
    EXPECT_EQ(found[0].substr(0, 2), "2 ") << c.line;
    EXPECT_NE(found[0].find(c.finding), std::string::npos) << c.line << ": " << found[0];
  }
}

TEST(Checker, LineCutAt128) {
  EXPECT_EQ(Described(Check("PROC\n* " + std::string(200, 'x') + "\n")),
            std::vector<std::string>{"2 warning: the line is cut at 128 characters"});
  EXPECT_TRUE(Check("PROC\n* " + std::string(126, 'x') + "\n").empty());
}

TEST(Checker, StartLineAndShellComments) {
  EXPECT_EQ(Described(Check("echo\n")),
            std::vector<std::string>{"1 error: no start line (a line that starts with PROC): nothing would run"});
  EXPECT_EQ(Described(Check("PROCS=$(nproc)\nQUIT\n")),
            std::vector<std::string>{"1 warning: 'PROCS=$(nproc)' is taken as the start line: the "
                                     "statements start after it"});
  EXPECT_TRUE(Check("x\n  proc  \nQUIT\n").empty());
  std::vector<Finding> shell = Check("#!/bin/sh\nPROC\n# note\n");
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_NE(shell[0].text.find("comments after the start line begin with * or &&"), std::string::npos);
  std::vector<Finding> batch = Check("@echo off\nPROC\n# note\n");  // not a shell script
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0].text.find("comments"), std::string::npos);
}

TEST(Checker, MisspeltWordsAndOtherLanguagesComments) {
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
    EXPECT_EQ(findings[0].severity, Finding::Severity::kError) << c.line;
    const std::string& text = findings[0].text;
    if (*c.hint) {
      EXPECT_TRUE(text.ends_with(c.hint)) << c.line << ": " << text;
    } else {
      EXPECT_TRUE(text.ends_with("waits for a key)")) << c.line << ": " << text;
    }
  }
}

// Each finding beside a near line that gives none.
TEST(Checker, SettingsThatReadAsAnotherNumber) {
  struct Case {
    const char* line;
    const char* finding;  // "" for none
  } cases[] = {
      {"SET COLOR TO red", "'red' holds no number: it reads as 0"},
      {"SET COLOR TO 0x1F", "'0x1F' is hexadecimal, which a SET line never reads (it is upper-cased first): it reads as 0"},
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
      EXPECT_EQ(found, std::vector<std::string>{"2 warning: " + std::string(c.finding)}) << c.line;
    }
  }
}

TEST(Checker, MenusAndBoxesThatDoNotDoWhatTheySay) {
  struct Case {
    std::string body;
    std::vector<std::string> findings;
  } cases[] = {
      {"@ 1,1 PROMPT '   '\nMENU\n", {"2 warning: the entry's text is empty or only blanks: an entry nobody can see"}},
      {"@ 1,1 PROMPT ' a '\nMENU\n", {}},
      {"@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nQUIT\n",
       {"2 warning: no MENU follows this PROMPT and the 1 after it: they are never offered"}},
      {"@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nMENU\n", {}},
      {"SET DEFAULT TO 3\n@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nMENU\n",
       {"5 warning: SET DEFAULT TO 3 on line 2 names no entry of this menu (it has 2): it starts on entry 1"}},
      {"SET DEFAULT TO 2\n@ 1,1 PROMPT 'a'\n@ 2,1 PROMPT 'b'\nMENU\n", {}},
      {"@ 1,1 PROMPT 'Edit'\n@ 2,1 PROMPT ' exit'\nMENU\n",
       {"3 note: this entry starts with the same letter as the entry on line 2: that letter picks only the first of them"}},
      {"@ 1,1 PROMPT 'Edit'\n@ 2,1 PROMPT 'Print'\nMENU\n", {}},
      {"@ 8,50 TO 2,10\n", {"2 warning: the second corner is above or left of the first: the frame is drawn folded"}},
      {"@ 2,10 TO 8,50\n", {}},
      {"@ 5,50 TO 5,10\n", {"2 warning: the line runs backwards: it draws nothing (write the smaller place first)"}},
      {"@ 9,10 TO 2,10 DOUBLE\n", {"2 warning: the line runs backwards: it draws nothing (write the smaller place first)"}},
      {"@ 2,10 TO 9,10\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Described(Check("PROC\n" + c.body)), c.findings) << c.body;
}

TEST(Checker, MenuPromptsAndTheLinesAfterTheEnd) {
  EXPECT_EQ(Described(Check("PROC\nMENU\n")),
            std::vector<std::string>{"2 error: MENU without a prompt before it (run-time error 310)"});
  EXPECT_EQ(Described(Check("PROC\n@ 1,1 PROMPT 'a'\n@ 1,1 PROMPT 'b'\nMENU\n")),
            std::vector<std::string>{"3 warning: a prompt at the same place as the prompt on line 2"});
  // After MENU only prompts are looked at; a batch file's own lines are fine.
  EXPECT_EQ(Described(Check("PROC\n@ 1,1 PROMPT 'a'\nMENU\nECHO x\n@PROMPT $P$G\n@ 2,1 PROMPT 'b'\n")),
            std::vector<std::string>{"6 warning: a PROMPT after the MENU on line 3 is never offered"});
  EXPECT_TRUE(Check("PROC\nQUIT\nECHO x\n@ 2,1 PROMPT 'b'\n").empty());
  std::string many = "PROC\n";
  for (int i = 0; i < 100; ++i) many += "@ " + std::to_string(i % 25) + "," + std::to_string(i / 25) + " PROMPT 'x'\n";
  std::vector<Finding> findings = Check(many + "MENU\n");
  std::erase_if(findings, [](const Finding& f) { return f.severity == Finding::Severity::kNote; });
  std::vector<std::string> full = Described(findings);  // the notes: every entry starts with x
  ASSERT_EQ(full.size(), 1u);  // the run ends at the 91st prompt: nothing after it is reached
  EXPECT_EQ(full[0], "92 error: more prompts than the prompt area holds (run-time error 271)");
}

// Every syntax error and run-time error that a run meets, the checker
// reports as an error on the same line, and nothing else as an error.
TEST(Checker, ErrorsAreWhatARunMeets) {
  const char* lines[] = {
      "ECHO OFF", "echo", "SET", "SET COLOR W/B", "SET COLOR TO W/B", "SET  CURSOR OFF",
      "set cursor off", "SET SCREENIO TO VGA", "SETX", "QUITTING", ":END", ":ENDE", "CLEAR",
      "CLS", "* x", "&& x", "#", "??", "?x", "@", "@@", "MEN", "PRO", "REM x", "GOTO END",
      "SET ICOLOR TO 78", "SET COLOR", "SET CURSOR", "SET SCREENIO TO DOS", "\tQUIT",
      "@ 1,1 PROMPT 'a'", "MENU"};
  for (const char* line : lines) {
    std::string body = std::string(line) + "\r\n";
    auto run = RunStatementsText(body, std::vector<uint16_t>(4, 'k'));
    int run_errors = 0;
    for (std::size_t at = 0; (at = run->console.echoed.find("syntax error at line:", at)) != std::string::npos; ++at)
      ++run_errors;
    if (run->console.standard_output.find("BRIXT Runtime: Error") != std::string::npos) ++run_errors;
    int check_errors = 0;
    for (const Finding& f : Check("PROC\r\n" + body))
      check_errors += f.severity == Finding::Severity::kError;
    EXPECT_EQ(check_errors, run_errors) << line;
  }
}

}  // namespace
}  // namespace qlix
