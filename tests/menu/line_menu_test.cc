// The menu in line mode on the in-memory console: what is written, and what
// each answer picks.
#include "menu/line_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp437_cells.h"
#include "support/script_run.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// The entries carry blanks around their texts, which the expected lines show cut: ' Edit   ' is
// written as "  1. Edit". The settings go in front of this text, so its CLEA runs after them, and
// the tests rely on CLEA leaving the default and the timeout as they were set.
const std::string kScreen =
    "CLEA\r\n@ 0,2 SAY 'Qlix demo'\r\n@ 0,60 SAY 'arrows Enter Esc'\r\n@ 4,14 TO 16,64 DOUBLE\r\n"
    "@ 5,30 SAY 'What shall we do?'\r\n@ 8,30 PROMPT ' Edit   '\r\n@ 10,30 PROMPT ' Print  '\r\n"
    "@ 12,30 PROMPT ' Exit   '\r\n";

// The demo's screen with `settings` before it, in the line mode.
std::unique_ptr<testing::ScriptRun> RunInLines(const std::string& settings,
                                               std::vector<LineAnswer> answers,
                                               std::vector<int> idle_ms = {}) {
  return testing::RunInLineMode("PROC\r\n" + settings + kScreen + "MENU\r\n", std::move(answers),
                                {}, std::move(idle_ms));
}

LineAnswer Line(std::string text) { return {LineAnswer::Status::kLine, std::move(text)}; }

// The line mode reads every language's letters as the screen shows them,
// and a typed letter of any alphabet picks by its initial.
TEST(LineMenu, ReadsAndAnswersInAnyAlphabet) {
  auto run = testing::RunInLineMode(
      "PROC\r\n@ 1,1 SAY 'Łódź, Ελληνικά, Кириллица, 日本'\r\n@ 3,1 PROMPT 'Écran'\r\n"
      "@ 4,1 PROMPT '日本語'\r\nMENU\r\n",
      {Line("é")});
  EXPECT_EQ(run->exit_code, 1);
  std::vector<std::string> expected = {
      "Łódź, Ελληνικά, Кириллица, 日本", "  1. Écran (default)", "  2. 日本語",
      "Type 1 to 2 and Enter. Enter alone: Écran. 0 cancels. |", "Picked: Écran."};
  EXPECT_EQ(run->console.written_lines, expected);
}

TEST(LineMenu, WritesTheScreenInReadingOrderThenTheEntriesAndAsks) {
  auto run = RunInLines("SET DEFAULT TO 2\r\n", {Line("")});
  EXPECT_EQ(run->exit_code, 2);
  std::vector<std::string> expected = {"Qlix demo",
                                       "arrows Enter Esc",
                                       "What shall we do?",
                                       "  1. Edit",
                                       "  2. Print (default)",
                                       "  3. Exit",
                                       "Type 1 to 3 and Enter. Enter alone: Print. 0 cancels. |",
                                       "Picked: Print."};
  EXPECT_EQ(run->console.written_lines, expected);
  EXPECT_EQ(run->Attribute(10, 31), 0x70);  // the model as the full-screen menu leaves it
}

// An entry's message is read after it, and only there: the countdown and
// the message go into the screen only once it is said.
TEST(LineMenu, ReadsEachEntrysMessageAfterIt) {
  auto run = testing::RunInLineMode(
      "PROC\r\nSET DEFAULT TO 2\r\nSET TIMEOUT TO 30\r\n@ 20,0 COUNTDOWN 'Print in # s'\r\n"
      "@ 1,1 PROMPT 'Edit'\r\n@ 23,0 MESSAGE 'Change the file'\r\n@ 2,1 PROMPT 'Print'\r\n"
      "@ 23,0 MESSAGE 'Send the file to the printer'\r\n@ 3,1 PROMPT 'Exit'\r\nMENU\r\n",
      {Line("")});
  EXPECT_EQ(run->exit_code, 2);
  std::vector<std::string> lines = run->console.written_lines;
  lines.resize(lines.size() - 2);  // the question, the pick
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "In 30 seconds: Print. Any key stops this.", "  1. Edit: Change the file",
                       "  2. Print (default): Send the file to the printer", "  3. Exit"}));
  EXPECT_EQ(run->Utf8Row(23).substr(0, 28),
            "Send the file to the printer");  // as on the full screen
}

// The answers against entries that share their starts, each read safely.
TEST(LineMenu, AnswersAreReadByNumberWholeTextPrefixOrLetter) {
  PromptList prompts;
  prompts.area.resize(PromptList::kMaxPrompts);
  for (const char* text : {"Print", "Preview", "Exit", "Edit", " Spreadsheet", "Shut down"})
    prompts.area[prompts.count++].text.Assign(text);
  using Kind = AnswerReading::Kind;
  struct Case {
    const char* answer;
    Kind kind;
    int choice;
    const char* reply;
  } cases[] = {
      {"2", Kind::kPick, 2, ""},
      {"2.", Kind::kPick, 2, ""},
      {"2)", Kind::kPick, 2, ""},
      {" 3 ", Kind::kPick, 3, ""},
      {"Exit", Kind::kPick, 3, ""},  // the whole text, not E's first entry
      {"exit", Kind::kPick, 3, ""},
      {"shut down", Kind::kPick, 6, ""},
      {"pre", Kind::kPick, 2, ""},
      {"Pr", Kind::kReply, 0, "\"Pr\" starts Print and Preview; type more, or a number."},
      {"e", Kind::kReply, 0, "\"e\" starts Exit and Edit; type more, or a number."},
      {"s", Kind::kReply, 0, "\"s\" starts Spreadsheet and Shut down; type more, or a number."},
      {"x", Kind::kReply, 0, "No entry \"x\"."},
      {"?", Kind::kList, 0, ""},
      {" Help ", Kind::kList, 0, ""},
      {"LIST", Kind::kList, 0, ""},
      {"2. Preview", Kind::kPick, 2, ""},  // a line stepped to
      {"\xc5\x82\xff", Kind::kReply, 0, "No entry \"\xc5\x82\\xff\"."},
      {"", Kind::kPick, 4, ""},  // the highlighted entry
      {"0", Kind::kCancel, 0, ""},
      {"0.", Kind::kCancel, 0, ""},
      {"\x1b", Kind::kCancel, 0, ""},
      {"\x1b[B", Kind::kReply, 0, "Arrow keys do nothing here; type a number."},
      {"\x1bOH", Kind::kReply, 0, "Arrow keys do nothing here; type a number."},
      {"7", Kind::kReply, 0, "No entry \"7\"."},
      {"zz", Kind::kReply, 0, "No entry \"zz\"."},
      {"1234567890123456789012345678901234567890123", Kind::kReply, 0,
       "No entry \"1234567890123456789012345678901234567890...\"."},
  };
  for (const Case& c : cases) {
    AnswerReading reading = ReadAnswer(c.answer, prompts, 4);
    EXPECT_EQ(reading.kind, c.kind) << c.answer;
    EXPECT_EQ(reading.choice, c.choice) << c.answer;
    EXPECT_EQ(reading.reply, c.reply) << c.answer;
  }
  prompts.area[0].text.Assign("A");
  prompts.area[1].text.Assign("Ab");
  prompts.area[2].text.Assign("Abc");
  prompts.area[3].text.Assign("Abcd");
  EXPECT_EQ(ReadAnswer("ab", prompts, 1).kind, Kind::kPick);  // the whole text of entry 2
  EXPECT_EQ(ReadAnswer("abc", prompts, 1).choice, 3);
  // Case beyond ASCII by simple case folding, in any alphabet.
  prompts.area[0].text.Assign("Écran");
  prompts.area[1].text.Assign("Ñandú");
  prompts.area[2].text.Assign("Кино");
  prompts.area[3].text.Assign("Ελλάδα");
  struct Letters {
    const char* answer;
    int choice;
  } letters[] = {{"é", 1}, {"écran", 1}, {"ÑANDÚ", 2}, {"кино", 3}, {"ки", 3}, {"ε", 4}};
  for (const Letters& c : letters)
    EXPECT_EQ(ReadAnswer(c.answer, prompts, 1).choice, c.choice) << c.answer;
  // Entries that carry their own numbers answer to their text after them.
  prompts.area[0].text.Assign("1. Backup");
  prompts.area[1].text.Assign("2) Restore");
  prompts.area[2].text.Assign("3 - Settings");
  prompts.area[3].text.Assign("Remove");
  for (const Letters& c : std::vector<Letters>{{"backup", 1},
                                               {"b", 1},
                                               {"rest", 2},
                                               {"restore", 2},
                                               {"settings", 3},
                                               {"set", 3},
                                               {"1. backup", 1},
                                               {"rem", 4}})
    EXPECT_EQ(ReadAnswer(c.answer, prompts, 4).choice, c.choice) << c.answer;
  EXPECT_EQ(ReadAnswer("r", prompts, 1).reply,
            "\"r\" starts Restore and Remove; type more, or a number.");
  EXPECT_EQ(ReadAnswer(std::string(50, 'x') + "é", prompts, 1).reply,
            "No entry \"" + std::string(40, 'x') + "...\".");
  EXPECT_EQ(ReadAnswer("ééééééééééééééééééééééééééééééééééééééééé", prompts, 1).reply,
            "No entry \"éééééééééééééééééééééééééééééééééééééééé...\".");
}

TEST(LineMenu, RepliesAndTheQuestionAgainThenCancelled) {
  auto run = RunInLines("", {Line("7"), Line("0")});
  EXPECT_EQ(run->exit_code, 255);
  std::vector<std::string> tail(run->console.written_lines.end() - 4,
                                run->console.written_lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "Type 1 to 3 and Enter. Enter alone: Edit. 0 cancels. |", "No entry \"7\".",
                      "Type 1 to 3 and Enter. Enter alone: Edit. 0 cancels. |", "Cancelled."}));
  auto ended = RunInLines("", {});  // Ctrl-D: the input ends
  EXPECT_EQ(ended->exit_code, 255);
  EXPECT_EQ(ended->console.written_lines.back(), "Cancelled.");
}

TEST(LineMenu, TheTimeoutIsSaidFirstAndTheFirstAnswerStopsIt) {
  auto timed = RunInLines("SET DEFAULT TO 3\r\nSET TIMEOUT TO 10\r\n", {Line("1")}, {20000});
  EXPECT_EQ(timed->exit_code, 3);
  EXPECT_EQ(timed->console.now_ms, 10000);
  EXPECT_EQ(timed->console.drops, 1);  // what was half typed goes when the time is up
  const auto& written = timed->console.written_lines;
  EXPECT_EQ(written.front(), "In 10 seconds: Exit. Any key stops this.");
  EXPECT_EQ(written.back(), "Time is up: Exit.");
  for (const char* wrong_answer : {"7", "x"}) {  // no entry of that number, or letter
    auto wrong =
        RunInLines("SET TIMEOUT TO 10\r\n", {Line(wrong_answer), Line("2")}, {6000, 60000});
    EXPECT_EQ(wrong->exit_code, 2) << wrong_answer;  // no timeout after the first answer
    EXPECT_EQ(wrong->console.now_ms, 66000) << wrong_answer;
  }
  auto continued = RunInLines("SET TIMEOUT TO 10\r\n",
                              {{LineAnswer::Status::kContinued, {}}, Line("2")}, {6000, 9000});
  EXPECT_EQ(continued->exit_code, 2);  // 6 s, a continue, then 9 s: within the new 10
  auto one = RunInLines("SET TIMEOUT TO 1\r\n", {Line("2")}, {0});
  EXPECT_EQ(one->console.written_lines.front(), "In 1 second: Edit. Any key stops this.");
}

// Outside boxes the rows carry meaning: the text after an entry on its row
// is read with it, and a text right above a group of entries is their
// heading; neither is read again before the list. An entry's cells count
// in cells, whatever its bytes.
TEST(LineMenu, TheRowsMeaningTextBesideAndHeadings) {
  auto run = testing::RunInLineMode(
      "PROC\r\nCLEA\r\n@ 0,0 SAY 'Main'\r\n@ 2,2 SAY 'Files'\r\n@ 3,4 PROMPT 'Open'\r\n"
      "@ 3,12 SAY 'Ctrl+O  open a file'\r\n@ 4,4 PROMPT 'Save'\r\n@ 4,12 SAY 'Ctrl+S  save it'\r\n"
      "@ 6,2 SAY 'Network'\r\n@ 7,4 PROMPT 'Ελληνικά'\r\n@ 7,14 SAY 'dial the server'\r\n"
      "@ 9,4 PROMPT 'Quit'\r\nMENU\r\n",
      {Line("")});
  std::vector<std::string> lines = run->console.written_lines;
  lines.resize(lines.size() - 2);  // the question, the pick
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Main", "Files:", "  1. Open (default): Ctrl+O  open a file",
                                      "  2. Save: Ctrl+S  save it",
                                      "Network:", "  3. Ελληνικά: dial the server", "  4. Quit"}));
}

TEST(LineMenu, OneEntryAndABlankEntry) {
  auto run = testing::RunInLineMode("PROC\r\n@ 1,1 PROMPT '   '\r\nMENU\r\n", {Line("")});
  EXPECT_EQ(run->console.written_lines,
            (std::vector<std::string>{"  1. (blank) (default)",
                                      "Type 1 and Enter. Enter alone: (blank). 0 cancels. |",
                                      "Picked: (blank)."}));
}

TEST(LineMenu, AnEntrysOwnNumberIsNotReadTwice) {
  // A number at the start of a text is cut when it equals the entry's own position, be it followed
  // by a dot or a bracket. '7. Odd' is entry 3, so its 7 says something else and is kept.
  auto run = testing::RunInLineMode(
      "PROC\r\n@ 1,1 PROMPT '1. Start'\r\n@ 2,1 PROMPT '2) Stop'\r\n@ 3,1 PROMPT '7. Odd'\r\n"
      "MENU\r\n",
      {Line("")});
  std::vector<std::string> lines(run->console.written_lines.begin(),
                                 run->console.written_lines.begin() + 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"  1. Start (default)", "  2. Stop", "  3. 7. Odd"}));
}

// Boxes are read as they are meant: each box's text together, its title
// first, and in the list each box's title before its first entry.
TEST(LineMenu, TitledBoxesAreReadUnderTheirTitles) {
  auto run = testing::RunInLineMode(
      "PROC\r\nCLEA\r\n@ 0,0 SAY 'Main menu'\r\n"
      "@ 2,0 TO 6,30\r\n@ 2,2 SAY ' Daily '\r\n@ 3,2 SAY 'Disk: 71% used'\r\n"
      "@ 2,40 TO 6,70 DOUBLE\r\n@ 2,42 SAY ' Maintenance '\r\n@ 3,42 SAY 'Last run: today'\r\n"
      "@ 4,2 PROMPT 'Backup'\r\n@ 5,2 PROMPT 'Clean'\r\n@ 4,42 PROMPT 'Update'\r\nMENU\r\n",
      {Line("")});
  std::vector<std::string> lines = run->console.written_lines;
  lines.resize(lines.size() - 2);  // the question, the pick
  EXPECT_EQ(lines, (std::vector<std::string>{"Main menu", "Daily", "Disk: 71% used", "Maintenance",
                                             "Last run: today", "Daily:", "  1. Backup (default)",
                                             "  2. Clean", "Maintenance:", "  3. Update"}));
}

// A syntax error's message is said at its wait: the screen's reading at
// MENU does not say it again.
TEST(LineMenu, ASyntaxErrorsMessageIsNotReadTwice) {
  // Two inputs are needed: the Enter key ends the wait after the faulty ECHO line, and the empty
  // line answers the menu.
  auto run = testing::RunInLineMode("PROC\r\nCLEA\r\nECHO\r\n@ 5,1 PROMPT 'a'\r\nMENU\r\n",
                                    {Line("")}, {key::kEnter});
  EXPECT_EQ(run->exit_code, 1);
  for (const std::string& line : run->console.written_lines)
    EXPECT_EQ(line.find("syntax error"), std::string::npos) << line;
}

}  // namespace
}  // namespace qlix
