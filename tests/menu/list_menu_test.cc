#include "menu/list_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_run.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/runtime_error.h"

namespace qlix {
namespace {

using namespace key;
using testing::RunStatementsText;
using testing::ScriptRun;

// A framed window of rows 2 to 6 over `count` entries "entry01" ..., each
// with a SAY beside it, and a footer drawn under the frame before the LIST.
std::string ListScript(int count, const std::string& settings = "") {
  std::string script =
      settings + "CLEA\r\n@ 1,3 TO 7,30\r\n@ 8,4 SAY 'footer'\r\n@ 2,4 LIST 6,29\r\n";
  for (int i = 1; i <= count; ++i) {
    std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    script += "@ " + std::to_string(i + 1) + ",4 PROMPT 'entry" + n + "'\r\n";
    script += "@ " + std::to_string(i + 1) + ",20 SAY 'size " + n + "'\r\n";
  }
  return script + "MENU\r\n";
}

// The characters of `count` cells of a row from `column` on, in UTF-8.
std::string Cells(const ScriptRun& run, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    char encoded[4];
    text.append(encoded, EncodeUtf8(run.services.screen.At(row, c).character, encoded));
  }
  return text;
}
std::string Shown(const ScriptRun& run, int row) { return Cells(run, row, 0, 40); }

// Each walk ends with the entry picked, the entry on the window's first row,
// and the marks of more above (row 2) and more below (row 6).
TEST(ListMenu, WalksThroughAListLongerThanItsWindow) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int picked;
    const char* first_shown;
    bool up_mark, down_mark;
  } cases[] = {
      {"opens on the first page", {kEnter}, 1, "entry01", false, true},
      {"Down to the window's edge",
       {kDown, kDown, kDown, kDown, kEnter},
       5,
       "entry01",
       false,
       true},
      {"one past it scrolls a row",
       {kDown, kDown, kDown, kDown, kDown, kEnter},
       6,
       "entry02",
       true,
       true},
      {"and Up back to the top",
       {kDown, kDown, kDown, kDown, kDown, kUp, kUp, kUp, kUp, kUp, kEnter},
       1,
       "entry01",
       false,
       true},
      {"no wrap at the start", {kUp, kLeft, kEnter}, 1, "entry01", false, true},
      {"End shows the last page", {kEnd, kEnter}, 12, "entry08", true, false},
      {"no wrap at the end", {kEnd, kDown, kRight, kEnter}, 12, "entry08", true, false},
      {"PgDn moves a window's height", {kPgDn, kEnter}, 6, "entry02", true, true},
      {"PgDn stops at the end", {kPgDn, kPgDn, kPgDn, kEnter}, 12, "entry08", true, false},
      {"PgUp from the end", {kEnd, kPgUp, kEnter}, 7, "entry07", true, true},
      {"Home from the end", {kEnd, kHome, kEnter}, 1, "entry01", false, true},
      {"a letter finds, it does not pick",
       {'e', 'n', 't', 'r', 'y', '1', '1', kEnter},
       11,
       "entry07",
       true,
       true},
      {"digits that start no text name a number", {'9', kEnter}, 9, "entry05", true, true},
      {"Backspace shortens the text, the highlight stays",
       {'e', 'n', 't', 'r', 'y', '1', kBackspace, '0', '3', kEnter},
       3,
       "entry01",
       false,
       true},
      {"Esc cancels", {kEnd, kEsc}, 255, "entry08", true, false},
  };
  for (const Case& c : cases) {
    auto run = RunStatementsText(ListScript(12), c.keys);
    EXPECT_EQ(run->exit_code, c.picked) << c.name;
    EXPECT_EQ(Cells(*run, 2, 4, 7), c.first_shown) << c.name;
    EXPECT_EQ(Cells(*run, 2, 30, 1), c.up_mark ? "▲" : "│") << c.name;
    EXPECT_EQ(Cells(*run, 6, 30, 1), c.down_mark ? "▼" : "│") << c.name;
    // The frame and the footer under the window keep what they held.
    EXPECT_EQ(Cells(*run, 8, 0, 10), "    footer") << c.name;
  }
}

// What is written beside an entry scrolls with it, and the highlight is
// always in view, in the enhanced colour.
TEST(ListMenu, TheWindowShowsThePageAsTheRedrawsLeftIt) {
  auto run = RunStatementsText(ListScript(12), {kEnd, kUp, kEnter});
  EXPECT_EQ(run->exit_code, 11);
  EXPECT_EQ(Shown(*run, 5), "   │entry11         size 11   │         ");
  EXPECT_EQ(run->Attribute(5, 4), 0x70);
  EXPECT_EQ(run->Attribute(6, 4), 0x07);
  // The cursor stands behind the picked entry's text in the window.
  EXPECT_EQ(run->services.screen.cursor_row, 5);
  EXPECT_EQ(run->services.screen.cursor_column, 11);
}

// A list whose content fits looks exactly as the same screen without the
// LIST line; a default below the first page opens in view.
TEST(ListMenu, AListThatFitsLooksAsWithoutIt) {
  std::string with = ListScript(4);
  std::string without = with;
  without.erase(without.find("@ 2,4 LIST"), std::string("@ 2,4 LIST 6,29\r\n").size());
  auto a = RunStatementsText(with, {kDown, kEnter});
  auto b = RunStatementsText(without, {kDown, kEnter});
  EXPECT_EQ(a->exit_code, b->exit_code);
  for (int row = 0; row < kScreenRows; ++row) EXPECT_EQ(a->Utf8Row(row), b->Utf8Row(row)) << row;

  auto opened = RunStatementsText(ListScript(12, "SET DEFAULT TO 10\r\n"), {kEnter});
  EXPECT_EQ(opened->exit_code, 10);
  EXPECT_EQ(Cells(*opened, 6, 4, 7), "entry10");
}

// Typing finds from the highlighted entry on; a second's pause starts a new text.
TEST(ListMenu, APauseStartsANewSearch) {
  std::string script =
      "@ 2,4 LIST 3,40\r\n@ 2,4 PROMPT 'alpha'\r\n@ 3,4 PROMPT 'beta'\r\n"
      "@ 4,4 PROMPT 'bravo'\r\n@ 5,4 PROMPT 'alpine'\r\nMENU\r\n";
  struct Case {
    const char* name;
    std::vector<testing::Timed> keys;
    int picked;
  } cases[] = {
      {"one text", {{'a', 0}, {'l', 0}, {'p', 0}, {'i', 0}, {kEnter, 0}}, 4},
      {"without a pause, one text", {{'b', 0}, {'r', 999}, {kEnter, 0}}, 3},
      {"after a pause, a new one", {{'b', 0}, {'r', 1000}, {kEnter, 0}}, 2},
      {"from the highlighted entry, round after the last", {{kEnd, 0}, {'b', 0}, {kEnter, 0}}, 2},
      {"a blank is typed too", {{'a', 0}, {' ', 0}, {kEnter, 0}}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(testing::RunTimedStatements(script, c.keys)->exit_code, c.picked) << c.name;
}

// From the LIST on, nothing scrolls: the page goes on below the screen's
// last row, writes outside its columns there go nowhere, and a text in the
// page is cut at its last column.
TEST(ListMenu, WritesGoIntoThePage) {
  auto run = RunStatementsText(
      "CLEA\r\n@ 0,10 LIST 0,19\r\n@ 24,0 SAY 'bottom row'\r\n? 'below'\r\n"
      "@ 0,10 SAY 'far too long for the window'\r\n@ 1,10 SAY 'tabbed \t cut\t'\r\n"
      "@ 30,10 PROMPT 'thirty'\r\nMENU\r\n",
      {kDown, kEnter});
  EXPECT_EQ(run->exit_code, 1);
  EXPECT_EQ(Cells(*run, 24, 0, 10), "bottom row");  // no scroll
  EXPECT_EQ(Cells(*run, 0, 0, 21), "          thirty    ▲");
  ASSERT_TRUE(run->services.list);
  const Cell* cut = run->services.list->Row(0);
  EXPECT_EQ(cut[9].character, U'o');           // "far too long for the window" cut after 10 cells
  EXPECT_EQ(Cells(*run, 0, 21, 6), "      ");  // nothing of it right of the window
  // A tab stops at the cut as any other text does.
  const Cell* tabbed = run->services.list->Row(1);
  EXPECT_EQ(tabbed[6].character, U' ');
  EXPECT_EQ(tabbed[9].character, U' ');
  EXPECT_EQ(Cells(*run, 1, 20, 8), "        ");
}

// A CLEAR TO inside the page clears page rows; CLEA clears the page too.
TEST(ListMenu, ClearingThePage) {
  auto run = RunStatementsText(
      "@ 2,0 LIST 3,20\r\n@ 2,0 PROMPT 'one'\r\n@ 3,0 PROMPT 'two'\r\n@ 4,0 PROMPT 'three'\r\n"
      "@ 4,0 CLEAR TO 4,20\r\nMENU\r\n",
      {kEnd, kEnter});
  EXPECT_EQ(run->exit_code, 3);
  EXPECT_EQ(Cells(*run, 3, 0, 5), "three");  // highlighted again, drawn again
  auto cleared = RunStatementsText(
      "@ 2,0 LIST 3,20\r\n@ 2,0 SAY 'x'\r\n@ 9,0 SAY 'deep'\r\nCLEA\r\n@ 2,0 PROMPT "
      "'a'\r\nMENU\r\n",
      {kEnter});
  EXPECT_FALSE(cleared->services.list->RowHoldsText(9));
  EXPECT_EQ(Cells(*cleared, 3, 21, 1), " ");  // no mark: nothing more below
}

// With a list the room is 254 entries of any length; the 255th is error 271.
TEST(ListMenu, TwoHundredAndFiftyFourEntries) {
  std::string script = "@ 0,0 LIST 24,79\r\n";
  for (int i = 1; i <= 254; ++i)
    script += "@ " + std::to_string(i - 1) + ",0 PROMPT '" +
              std::string(80, 'a' + static_cast<char>(i % 26)) + "'\r\n";
  EXPECT_EQ(RunStatementsText(script + "MENU\r\n", {kEnd, kEnter})->exit_code, 254);
  script += "@ 254,0 PROMPT 'one too many'\r\nMENU\r\n";
  auto run = RunStatementsText(script, {kEnter});
  EXPECT_EQ(run->exit_code, 255);
  EXPECT_EQ(run->console.standard_output, "\r\nBRIXT Runtime: Error #000271\r\n\r\n");
  EXPECT_EQ(run->services.prompts.count, 254);  // the 255th was refused
}

// Without a LIST line a long menu runs as it always did: entries below the
// screen are invisible, yet End reaches the last.
TEST(ListMenu, WithoutAListNothingChanges) {
  std::string script;
  for (int i = 1; i <= 40; ++i)
    script += "@ " + std::to_string(i - 1) + ",0 PROMPT 'e" + std::to_string(i) + "'\r\n";
  auto run = RunStatementsText(script + "MENU\r\n", {kEnd, kEnter});
  EXPECT_EQ(run->exit_code, 40);
  EXPECT_EQ(Cells(*run, 24, 0, 3), "e25");
  EXPECT_EQ(run->services.list, nullptr);
}

// A LIST whose corners make no window, or a second one, is a cursor move.
TEST(ListMenu, AnInvalidOrSecondListIsACursorMove) {
  struct Case {
    const char* line;
    bool list;
    int row, column;  // where the cursor went
  } cases[] = {
      {"@ 5,3 LIST 9,40", true, 5, 3},   {"@ 5,3 LIST 9", true, 5, 3},
      {"@ 9,3 LIST 5,40", false, 9, 3},  {"@ 5,40 LIST 9,3", false, 5, 40},
      {"@ 5,3 LIST 25,40", false, 5, 3}, {"@ 5,3 list 9,40", false, 5, 3},
      {"@ 5,3 LIST 9,80", false, 5, 3},
  };
  for (const Case& c : cases) {
    auto run = RunStatementsText(std::string(c.line) + "\r\n?? 'x'\r\nQUIT\r\n");
    EXPECT_EQ(run->services.list != nullptr, c.list) << c.line;
    EXPECT_EQ(Cells(*run, c.row, c.column, 1), "x") << c.line;  // the cursor moved either way
  }
  auto second = RunStatementsText("@ 5,3 LIST 9,40\r\n@ 1,1 LIST 2,2\r\nQUIT\r\n");
  EXPECT_EQ(second->services.list->window.first_row, 5);
}

// The line mode reads every entry of the list in order, after a heading.
TEST(ListMenu, TheLineModeReadsTheWholeList) {
  auto run =
      testing::RunInLineMode("PROC\r\n" + ListScript(12), {{LineAnswer::Status::kLine, "11"}});
  EXPECT_EQ(run->exit_code, 11);
  const std::vector<std::string>& lines = run->console.written_lines;
  auto heading = std::find(lines.begin(), lines.end(), "12 entries:");
  ASSERT_NE(heading, lines.end());
  EXPECT_EQ(*(heading + 1), "  1. entry01 (default)");
  EXPECT_EQ(*(heading + 12), "  12. entry12");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "▼"), 0);
}

}  // namespace
}  // namespace qlix
