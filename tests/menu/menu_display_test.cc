// The countdown, the entries' messages and the digits that pick by number,
// on the in-memory console, whose clock moves only by the idle time given
// before each key: nothing sleeps.
#include "menu/menu_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_run.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

using namespace key;
using testing::Timed;

// The text of row `row` of a screen, trailing blanks cut.
std::string RowOf(const Screen& screen, int row) {
  // Reads the cells from column 0 on, so the expected strings hold leading blanks for columns
  // before the first text.
  std::string text;
  for (int c = 0; c < kScreenColumns; ++c)
    text += static_cast<char>(testing::Cp437Byte(screen.At(row, c)));
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty
  // string rather than a row of blanks.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Three entries in one column, numbered by their order: Edit is 1, Print 2, Exit 3. The exit code
// of a run is the number picked, which is how the tests below learn the choice.
const std::string kEntries =
    "@ 5,10 PROMPT 'Edit'\r\n@ 6,10 PROMPT 'Print'\r\n@ 7,10 PROMPT 'Exit'\r\nMENU\r\n";

// The countdown at each key wait and at the end, as seconds pass and keys come.
TEST(Countdown, DrawnEachSecondRemovedByAKeyAndAtZeroWhenItFires) {
  // A countdown at column 2 covers the "der" of "under" and leaves "un" in front of it, so each
  // expected row shows both what was drawn and what was kept. The default of 2 makes a menu that
  // times out end with 2, apart from the 1 it would give without a default.
  const std::string start = "CLEA\r\n@ 20,0 SAY 'under'\r\nSET DEFAULT TO 2\r\n";
  struct Case {
    const char* name;
    std::string settings;
    // Each key comes with the milliseconds of idle time that pass before it; {'x', 5000} comes too
    // late for a timeout of 3 seconds, so the menu ends without it.
    std::vector<Timed> keys;
    std::vector<std::string> rows_at_waits;  // row 20 at each key wait
    // After the timeout fires this still shows the number 0; after a key it shows the cells as
    // they were before the countdown.
    std::string row_at_end;
    int exit_code;
  } cases[] = {
      {"fires",
       "SET TIMEOUT TO 3\r\n@ 20,2 COUNTDOWN 'Print in # s'\r\n",
       {{'x', 5000}},
       {"unPrint in 3 s", "unPrint in 2 s", "unPrint in 1 s"},
       "unPrint in 0 s",
       2},
      {"a key at one second gives the cells back",
       "SET TIMEOUT TO 3\r\n@ 20,2 COUNTDOWN 'Print in # s'\r\n",
       {{kUp, 1500}, {kEnter, 0}},
       {"unPrint in 3 s", "unPrint in 2 s", "under"},
       "under",
       1},
      {"the width of the timeout's number",
       "SET TIMEOUT TO 10\r\n@ 20,2 COUNTDOWN 'in # s'\r\n",
       {{kEnter, 1200}},
       {"unin 10 s", "unin  9 s"},
       "under",
       2},
      {"a text without #",
       "SET TIMEOUT TO 2\r\n@ 20,2 COUNTDOWN 'soon'\r\n",
       {{'x', 5000}},
       {"unsoon", "unsoon"},
       "unsoon",
       2},
      {"a text that holds TO",
       "SET TIMEOUT TO 2\r\n@ 20,2 COUNTDOWN 'Go TO # s'\r\n",
       {{'x', 5000}},
       {"unGo TO 2 s", "unGo TO 1 s"},
       "unGo TO 0 s",
       2},
      {"no timeout: nothing",
       "@ 20,2 COUNTDOWN 'in # s'\r\n",
       {{kEnter, 0}},
       {"under"},
       "under",
       2},
      {"the last one holds",
       "SET TIMEOUT TO 2\r\n@ 20,2 COUNTDOWN 'a#'\r\n@ 20,0 COUNTDOWN 'b#'\r\n",
       {{'x', 5000}},
       {"b2der", "b1der"},
       "b0der",
       2},
  };
  for (const Case& c : cases) {
    auto run = testing::RunTimedStatements(start + c.settings + kEntries, c.keys);
    EXPECT_EQ(run->exit_code, c.exit_code) << c.name;
    std::vector<std::string> rows;
    // One wait for a key gives a snapshot per second, so there can be more rows than keys. With a
    // timeout of 3 and no key in time the rows show 3, 2 and 1; with Up at 1500 ms they show 3 and
    // 2, then the restored row while the menu waits for Enter.
    for (const Screen& screen : run->console.screens_at_key) rows.push_back(RowOf(screen, 20));
    EXPECT_EQ(rows, c.rows_at_waits) << c.name;
    EXPECT_EQ(RowOf(run->services.screen, 20), c.row_at_end) << c.name;
  }
}

TEST(Countdown, OverABoxLineAndInItsColourAndOnTheDosPathOnce) {
  // The countdown is defined under colour 31 (0x1F) and the colour goes back to 7 before the
  // entries, so its attribute tells whether the colour was taken at the statement or when it was
  // drawn. Its first cell lies on the left side of the box, which runs from row 10 to row 22 in
  // column 0.
  auto run = testing::RunTimedStatements(
      "CLEA\r\n@ 10,0 TO 22,40\r\nSET COLOR TO 31\r\nSET TIMEOUT TO 3\r\n"
      "@ 20,0 COUNTDOWN '# left'\r\nSET COLOR TO 7\r\n" +
          kEntries,
      {{kDown, 1500}, {kEnter, 0}});
  // The screen at the first wait, before any time has passed, so the number is still the full 3.
  const Screen& first = run->console.screens_at_key.front();
  EXPECT_EQ(first.At(20, 0).character, '3');
  EXPECT_EQ(first.At(20, 0).attribute, 0x1F);                 // the colour at the statement
  EXPECT_EQ(run->services.screen.At(20, 0).character, U'│');  // the box line again
  // Without a default the menu starts on entry 1, and the Down that ended the countdown also moves
  // the highlight: a key that stops the timeout still does its own work.
  EXPECT_EQ(run->exit_code, 2);
  // On the DOS path the text goes to standard output, where an earlier number can't be
  // overwritten. It is therefore expected once, with the full 2 seconds, while the timeout itself
  // still runs and picks entry 1.
  auto dos = testing::RunTimedStatements(
      "SET SCREENIO TO DOS\r\nSET TIMEOUT TO 2\r\n@ 20,0 COUNTDOWN 'in # s'\r\n" + kEntries,
      {{'x', 5000}});
  EXPECT_EQ(dos->exit_code, 1);
  std::string out = dos->console.standard_output;
  EXPECT_NE(out.find("in 2 s"), std::string::npos) << out;
  EXPECT_EQ(out.find("in 1 s"), std::string::npos) << out;
}

TEST(Digits, PickByNumberUnlessAnEntryStartsWithTheDigit) {
  struct Case {
    const char* name;
    std::string entries;
    // A digit that picks ends the menu by itself, with no Enter after it. The rows where the digit
    // should do nothing go on with other keys, whose result shows that the highlight had not
    // moved.
    std::vector<KeyCode> keys;
    int exit_code;
  } cases[] = {
      {"3 picks entry 3", kEntries, {'3'}, 3},
      {"1 picks entry 1", kEntries, {kDown, '1'}, 1},
      {"beyond the count: nothing", kEntries, {'4', '9', kEnter}, 1},
      {"0: nothing", kEntries, {'0', kDown, kEnter}, 2},
      {"an entry that starts with the digit wins",
       "@ 1,1 PROMPT '2024 log'\r\n@ 2,1 PROMPT '2023 log'\r\nMENU\r\n",
       {'2'},
       1},
      {"entries 10 and up: only 1-9",
       [] {
         // Twelve entries make '1' ambiguous with 10, 11 and 12; the expected choice is entry 1.
         // The text 'e' keeps the match on a first letter out of the way.
         std::string e;
         for (int i = 0; i < 12; ++i) e += "@ " + std::to_string(i) + ",1 PROMPT 'e'\r\n";
         return e + "MENU\r\n";
       }(),
       {'1', kEnter},
       1},
  };
  for (const Case& c : cases) {
    auto run = testing::RunStatementsText("CLEA\r\n" + c.entries, c.keys);
    EXPECT_EQ(run->exit_code, c.exit_code) << c.name;
  }
}

// Row 23 at each key wait: the highlighted entry's message over what the row
// held at the start ("status line"), with nothing left of a longer one
// before it.
TEST(Messages, TheHighlightedEntrysMessageAndNothingElse) {
  // Print has no message, so highlighting it must bring the status line back. 'Leave' is shorter
  // than both the status line and Edit's message, so leftovers of either would show.
  const std::string script =
      "CLEA\r\n@ 23,0 SAY 'status line'\r\n"
      "@ 5,10 PROMPT 'Edit'\r\n@ 23,0 MESSAGE 'Change the file in the editor'\r\n"
      "@ 6,10 PROMPT 'Print'\r\n"
      "@ 7,10 PROMPT 'Exit'\r\n@ 23,0 MESSAGE 'Leave'\r\nMENU\r\n";
  // The highlight goes Edit, Print, Exit, Print, Edit, Exit, one snapshot before each of the six
  // keys. The final 'e' fits both Edit and Exit, and the first of them wins.
  auto run = testing::RunStatementsText(script, {kDown, kDown, kUp, kHome, kEnd, 'e'});
  std::vector<std::string> rows;
  for (const Screen& screen : run->console.screens_at_key) rows.push_back(RowOf(screen, 23));
  // 'Leave' covers the five letters "statu" of "status line", which gives "Leaves line". The last
  // row comes straight from Edit's long message, so that one must be taken away before the shorter
  // one is drawn.
  EXPECT_EQ(rows, (std::vector<std::string>{"Change the file in the editor", "status line",
                                            "Leaves line", "status line",
                                            "Change the file in the editor", "Leaves line"}));
  EXPECT_EQ(RowOf(run->services.screen, 23), "Change the file in the editor");  // e: Edit
  EXPECT_EQ(run->exit_code, 1);
}

TEST(Messages, OverAnotherEntryTheEntriesAreDrawnAgain) {
  auto run = testing::RunStatementsText(
      "CLEA\r\n@ 5,10 PROMPT 'One'\r\n@ 6,8 MESSAGE 'xxxxxxxxx'\r\n@ 6,10 PROMPT 'Two'\r\nMENU\r\n",
      {kDown, kEnter});
  // The message fills columns 8 to 16 and so hides Two at columns 10 to 12, although Two was
  // defined after it: messages are drawn over the entries.
  EXPECT_EQ(RowOf(run->console.screens_at_key[0], 6), "        xxxxxxxxx");
  // Once One loses the highlight the x's must be gone on both sides of Two as well, at columns 8,
  // 9 and 13 to 16.
  EXPECT_EQ(RowOf(run->services.screen, 6), "          Two");
  EXPECT_EQ(run->services.screen.At(6, 10).attribute, 0x70);  // highlighted
  EXPECT_EQ(run->exit_code, 2);
}

TEST(Messages, BeforeAnyPromptNothingAndTheLastOneHolds) {
  // A message belongs to the prompt defined before it. 'none' has no such prompt and is dropped;
  // 'second' takes the place of 'first' for the same prompt.
  auto run = testing::RunStatementsText(
      "CLEA\r\n@ 20,0 MESSAGE 'none'\r\n@ 5,10 PROMPT 'One'\r\n@ 20,0 MESSAGE 'first'\r\n"
      "@ 20,0 MESSAGE 'second'\r\nMENU\r\n",
      {kEnter});
  EXPECT_EQ(RowOf(run->console.screens_at_key[0], 20), "second");
  EXPECT_EQ(run->exit_code, 1);
  auto dos = testing::RunStatementsText(
      "SET SCREENIO TO DOS\r\n@ 1,1 PROMPT 'One'\r\n@ 9,0 MESSAGE 'm1'\r\n@ 2,1 PROMPT 'Two'\r\n"
      "@ 9,0 MESSAGE 'm2'\r\nMENU\r\n",
      {kDown, kEnter});
  const std::string& out = dos->console.standard_output;
  EXPECT_LT(out.find("m1"), out.find("m2")) << out;  // each when its entry is highlighted
}

// A message or a countdown over half of a wide character gives back both of
// its halves when it goes, however often it is shown.
TEST(Messages, RestoringGivesBackWideCharactersCutAtTheEdges) {
  // Three characters of two cells each, at columns 10-11, 12-13 and 14-15. Column 11 is thus a
  // right half and column 14 a left half, and the countdown '#x' at column 11 cuts the first two
  // characters at once.
  const std::string wide = "@ 5,10 SAY '漢漢漢'\r\n";
  struct Case {
    const char* name;
    std::string menu;
    std::vector<Timed> keys;
  } cases[] = {
      {"a message over a right half",
       "@ 2,2 PROMPT 'One'\r\n@ 5,11 MESSAGE 'm'\r\n@ 3,2 PROMPT 'Two'\r\nMENU\r\n",
       {{kDown, 0}, {kEnter, 0}}},
      {"a message over a left half",
       "@ 2,2 PROMPT 'One'\r\n@ 5,14 MESSAGE 'm'\r\n@ 3,2 PROMPT 'Two'\r\nMENU\r\n",
       {{kDown, 0}, {kEnter, 0}}},
      {"a countdown over both",
       "SET TIMEOUT TO 5\r\n@ 5,11 COUNTDOWN '#x'\r\n@ 2,2 PROMPT 'One'\r\nMENU\r\n",
       {{kDown, 1500}, {kEnter, 0}}},
      {"three messages cycled",
       "@ 2,2 PROMPT 'One'\r\n@ 5,11 MESSAGE 'a'\r\n@ 3,2 PROMPT 'Two'\r\n"
       "@ 5,13 MESSAGE 'b'\r\n@ 4,2 PROMPT 'Three'\r\n@ 5,14 MESSAGE 'c'\r\n"
       "@ 6,2 PROMPT 'Four'\r\nMENU\r\n",
       {{kDown, 0}, {kDown, 0}, {kDown, 0}, {kUp, 0}, {kUp, 0}, {kUp, 0}, {kEnd, 0}, {kEnter, 0}}},
  };
  // Each run ends with nothing drawn over the row: the message cases end on an entry without a
  // message, and the countdown is stopped by its first key. The cycled case walks from One to
  // Four, back to One, then jumps to Four, so each message is shown twice.
  for (const Case& c : cases) {
    auto run = testing::RunTimedStatements("CLEA\r\n" + wide + c.menu, c.keys);
    // Read as UTF-8 and not through RowOf, since code page 437 has no byte for these characters.
    std::string row = run->Utf8Row(5);
    EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), "          漢漢漢") << c.name;
  }
}

// An entry that reaches the screen's last cell scrolls it once, when it is
// written; the places of what was defined before move up with the texts, and
// no redraw scrolls again.
TEST(Redraws, NeverScrollAndPlacesMoveWithAScroll) {
  struct Case {
    const char* name;
    std::string last;  // the statement that reaches the last cell
    // Sends standard output to the in-memory screen, so that the DOS path can scroll it too.
    bool dos_on_screen;
  } cases[] = {
      {"ASCII", "@ 24,79 PROMPT 'x'\r\n", false},
      {"a wide character ending in column 79", "@ 24,78 PROMPT '日'\r\n", false},
      {"the DOS path on the screen", "SET SCREENIO TO DOS\r\n@ 24,79 PROMPT 'x'\r\n", true},
  };
  for (const Case& c : cases) {
    const std::string script =
        "CLEA\r\n@ 0,0 SAY 'top line'\r\n@ 10,2 PROMPT 'One'\r\n"
        "@ 12,2 MESSAGE 'help'\r\n" +
        c.last + "MENU\r\n";
    // Builds the run by hand because the console's flag must be set before the script starts. PROC
    // is the start line that has to come before the statements.
    auto run_with = [&](std::vector<KeyCode> keys) {
      auto run = std::make_unique<testing::ScriptRun>();
      run->console.standard_output_is_screen = c.dos_on_screen;
      run->console.keys.assign(keys.begin(), keys.end());
      testing::MemorySource source("PROC\r\n" + script);
      run->exit_code = RunScript(source, run->services);
      return run;
    };
    auto enter = run_with({kEnter});
    // Four Downs over two entries lead back to One, the same state as Enter at once but with four
    // more redraws. If a redraw scrolled, the two screens would differ in the comparison below.
    auto walked = run_with({kDown, kDown, kDown, kDown, kEnter});
    EXPECT_EQ(walked->exit_code, 1) << c.name;
    for (int row = 0; row < kScreenRows; ++row)
      EXPECT_EQ(walked->Utf8Row(row), enter->Utf8Row(row)) << c.name << ", row " << row;
    // One was written on row 10 and stands on row 9 after the single scroll; the highlight must be
    // drawn there and not at the old place.
    EXPECT_EQ(enter->Row(9).substr(0, 5), "  One") << c.name;
    EXPECT_EQ(enter->Row(11).substr(0, 6), "  help") << c.name;  // One's message moved up too
    // The last entry itself was written on row 24 and moved up to row 23 with the rest.
    EXPECT_NE(enter->Utf8Row(23).find(c.last.find("日") != std::string::npos ? "日" : "x"),
              std::string::npos)
        << c.name;
    EXPECT_EQ(enter->Row(0).find("top line"), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace qlix
