// The menu in line mode on the in-memory console: what is written, and what
// each answer picks.
#include "menu/line_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_run.h"
#include "terminal/reading_order.h"

namespace qlix {
namespace {

const std::string kScreen =
    "CLEA\r\n@ 0,2 SAY 'Qlix demo'\r\n@ 0,60 SAY 'arrows Enter Esc'\r\n@ 4,14 TO 16,64 DOUBLE\r\n"
    "@ 5,30 SAY 'What shall we do?'\r\n@ 8,30 PROMPT ' Edit   '\r\n@ 10,30 PROMPT ' Print  '\r\n"
    "@ 12,30 PROMPT ' Exit   '\r\n";

std::unique_ptr<testing::ScriptRun> RunInLines(const std::string& settings,
                                               std::vector<LineAnswer> answers,
                                               std::vector<int> idle_ms = {}) {
  auto run = std::make_unique<testing::ScriptRun>();
  run->services.lines = &run->console;
  for (LineAnswer& a : answers) run->console.answers.push_back(a);
  for (int ms : idle_ms) run->console.idle_ms.push_back(ms);
  testing::MemorySource source("PROC\r\n" + settings + kScreen + "MENU\r\n");
  run->exit_code = RunScript(source, run->services);
  return run;
}

LineAnswer Line(std::string text) { return {LineAnswer::Status::kLine, std::move(text)}; }

TEST(LineMenu, WritesTheScreenInReadingOrderThenTheEntriesAndAsks) {
  auto run = RunInLines("SET DEFAULT TO 2\r\n", {Line("")});
  EXPECT_EQ(run->exit_code, 2);
  std::vector<std::string> expected = {
      "Qlix demo",
      "arrows Enter Esc",
      "What shall we do?",
      "  1. Edit",
      "  2. Print (default)",
      "  3. Exit",
      "Choose 1-3 and press Enter (Enter alone: Print; Ctrl-D: cancel): |"};
  EXPECT_EQ(run->console.written_lines, expected);
  EXPECT_EQ(run->Attribute(10, 31), 0x70);  // the model as the full-screen menu leaves it
}

// An entry's message is read after it, and only there: the countdown and
// the messages are never drawn in the line mode.
TEST(LineMenu, ReadsEachEntrysMessageAfterIt) {
  auto run = std::make_unique<testing::ScriptRun>();
  run->services.lines = &run->console;
  run->console.answers.push_back(Line(""));
  testing::MemorySource source(
      "PROC\r\nSET DEFAULT TO 2\r\nSET TIMEOUT TO 30\r\n@ 20,0 COUNTDOWN 'Print in # s'\r\n"
      "@ 1,1 PROMPT 'Edit'\r\n@ 23,0 MESSAGE 'Change the file'\r\n@ 2,1 PROMPT 'Print'\r\n"
      "@ 23,0 MESSAGE 'Send the file to the printer'\r\n@ 3,1 PROMPT 'Exit'\r\nMENU\r\n");
  run->exit_code = RunScript(source, run->services);
  EXPECT_EQ(run->exit_code, 2);
  std::vector<std::string> lines = run->console.written_lines;
  lines.pop_back();  // the question
  EXPECT_EQ(lines, (std::vector<std::string>{"  1. Edit: Change the file",
                                             "  2. Print (default): Send the file to the printer",
                                             "  3. Exit"}));
}

TEST(LineMenu, AnswersPickByNumberLetterOrDefaultAndCancel) {
  struct Case {
    std::vector<LineAnswer> answers;
    int exit_code;
  } cases[] = {
      {{Line("2")}, 2},
      {{Line(" 3 ")}, 3},
      {{Line("p")}, 2},
      {{Line("exit")}, 1},  // the first-letter rule: E is Edit
      {{Line("")}, 1},
      {{Line("\t ")}, 1},
      {{Line("\x1b")}, 255},
      {{Line("\x1b[B")}, 255},
      {{}, 255},  // the end of input
      {{Line("7"), Line("x"), Line("0"), Line("1")}, 1},
  };
  for (const Case& c : cases) {
    auto run = RunInLines("", c.answers);
    EXPECT_EQ(run->exit_code, c.exit_code) << (c.answers.empty() ? "end" : c.answers[0].text);
  }
  auto run = RunInLines("", {Line("7"), Line("2")});
  const auto& written = run->console.written_lines;
  ASSERT_GE(written.size(), 3u);
  EXPECT_EQ(written[written.size() - 2], "No entry \"7\"; choose 1-3.");
  EXPECT_EQ(run->console.lines_read, 2);
}

TEST(LineMenu, TimeoutPicksTheHighlightedEntryAndAContinueStartsItAgain) {
  auto timed = RunInLines("SET DEFAULT TO 3\r\nSET TIMEOUT TO 10\r\n", {Line("1")}, {20000});
  EXPECT_EQ(timed->exit_code, 3);
  EXPECT_EQ(timed->console.now_ms, 10000);
  const auto& written = timed->console.written_lines;
  ASSERT_GE(written.size(), 2u);
  EXPECT_NE(written[written.size() - 2].find("; Exit in 10 seconds): |"), std::string::npos)
      << written[written.size() - 2];
  EXPECT_EQ(written.back(), "");  // the line after the unanswered question
  auto continued = RunInLines("SET TIMEOUT TO 10\r\n",
                              {{LineAnswer::Status::kContinued, {}}, Line("2")}, {6000, 9000});
  EXPECT_EQ(continued->exit_code, 2);  // 6 s, a continue, then 9 s: within the new 10
}

TEST(ReadingOrder, RunsSplitAtThreeBlanksAndLineGlyphs) {
  Screen screen;
  auto put = [&](int row, int column, std::string_view text) {
    for (char c : text) screen.At(row, column++) = Cell{static_cast<uint8_t>(c), 0x07, true};
  };
  put(0, 0, "one two  three   four");
  put(1, 0, "\xBA left \xB3 right \xDB");
  put(2, 5, "entry");
  put(3, 0, "   ");
  std::vector<std::string> expected = {"one two  three", "four", "left", "right"};
  EXPECT_EQ(ReadingOrderLines(screen, {{2, 5, 5}}), expected);
}

}  // namespace
}  // namespace qlix
