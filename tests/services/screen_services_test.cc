/*
 * Checks the text, cursor, clearing, box and scrolling services by calling them on a RunState and
 * then reading the cells and cursor of its screen model. A MemoryConsole stands under each state
 * and counts what reaches the device, such as bells, cursor queries and standard output. The
 * earlier tests call the services directly, and the WideCharacters tests run short scripts and
 * inspect the screen left behind. Cases in a loop get a fresh console and state each, so no
 * cursor, colour or scroll count carries over.
 */
#include "services/screen_services.h"

#include <gtest/gtest.h>

#include "support/memory_console.h"
#include "support/script_run.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// The console must stay declared before the state: members are built in declaration order, and the
// state is built on the console.
struct Fixture : ::testing::Test {
  MemoryConsole console;
  RunState s{console};
  // Gives one byte per cell, so an offset in the string is a column. It reads the model, not what
  // the console was shown.
  std::string Row(int row) {
    std::string text;
    for (int c = 0; c < kScreenColumns; ++c)
      text += static_cast<char>(qlix::testing::Cp437Byte(s.screen.At(row, c)));
    return text;
  }
  std::string RowStart(int row, std::size_t n) { return Row(row).substr(0, n); }
};

using ScreenServices = Fixture;

TEST_F(ScreenServices, WritesWrapAndScrollWithTheRightBlankColour) {
  struct Case {
    OutputPath path;
    uint8_t new_row_attribute;
  } cases[] = {{OutputPath::kDirect, 0x1F}, {OutputPath::kBios, 0x00}};
  for (const Case& c : cases) {
    MemoryConsole device;
    RunState t{device};
    ClearScreen(t);
    t.standard_colour = 0x1F;
    SelectOutputPath(t, c.path);
    MoveCursor(t, 0, 0);
    WriteText(t, "top");
    MoveCursor(t, 24, 78);
    // The 'a' goes to column 78 and the 'b' to column 79. The cursor then wraps to a row below the
    // last, so the screen scrolls at once and both letters end on row 23.
    WriteText(t, "ab");  // fills the last cell of row 24: the screen scrolls
    EXPECT_EQ(t.screen.cursor_row, 24);
    EXPECT_EQ(t.screen.cursor_column, 0);
    EXPECT_EQ(t.screen.At(23, 78).character, 'a');
    EXPECT_EQ(t.screen.At(23, 79).character, 'b');
    // No text was written to this cell since the scroll, so its attribute is the one the scroll
    // gave the new row: the standard colour on the direct path, 0x00 on the BIOS path.
    EXPECT_EQ(t.screen.At(24, 0).attribute, c.new_row_attribute);
    EXPECT_EQ(t.screen.At(0, 0).character, ' ');  // "top" has scrolled away
    WriteText(t, "\n");                           // LF on row 24 scrolls again
    EXPECT_EQ(t.screen.At(22, 79).character, 'b');
    EXPECT_EQ(t.screen.cursor_row, 24);
  }
}

TEST_F(ScreenServices, ControlCharactersOnEachPath) {
  ClearScreen(s);
  // CR goes back to column 0 without erasing, so X replaces only the 'a'. LF then moves down from
  // column 1, which puts Y at column 1 of the next row.
  WriteText(s, "ab\rX\nY");
  EXPECT_EQ(RowStart(0, 2), "Xb");
  EXPECT_EQ(RowStart(1, 2), " Y");  // LF keeps the column
  MoveCursor(s, 3, 0);
  // After the 'a' the tab goes from column 1 to column 8, where 'b' lands. The bell is rung and
  // takes no cell, so column 9 stays blank.
  WriteText(s, "a\tb\x07");
  EXPECT_EQ(RowStart(3, 10), "a       b ");
  EXPECT_EQ(console.bells, 1);
  MoveCursor(s, 4, 0);
  WriteText(s, "\t|");
  EXPECT_EQ(s.screen.At(4, 8).character, '|');  // a tab at column 0 moves to column 8
  SelectOutputPath(s, OutputPath::kBios);
  MoveCursor(s, 5, 0);
  WriteText(s, "a\tb");
  EXPECT_EQ(RowStart(5, 3), "a\tb");  // BIOS writes the tab as a character
}

TEST_F(ScreenServices, DosPathGoesToStandardOutputAndLeavesTheScreen) {
  ClearScreen(s);
  SelectOutputPath(s, OutputPath::kDos);
  WriteText(s, "hi\r\n");
  EXPECT_EQ(console.standard_output, "hi\r\n");
  EXPECT_EQ(RowStart(0, 2), "  ");
  EXPECT_EQ(s.screen.cursor_column, 0);
  // On a console whose standard output is its screen, the text keeps the cells' colours.
  console.standard_output_is_screen = true;
  // Differs from the standard colour set next, so the check can tell a kept attribute from a newly
  // applied one.
  s.screen.At(0, 0).attribute = 0x4E;
  s.standard_colour = 0x1F;
  WriteText(s, "x\t|");
  EXPECT_EQ(s.screen.At(0, 0).character, 'x');
  EXPECT_EQ(s.screen.At(0, 0).attribute, 0x4E);
  EXPECT_EQ(s.screen.At(0, 8).character, '|');
  // Unchanged from the first write: the second text went to the screen model instead of the
  // standard output bytes.
  EXPECT_EQ(console.standard_output, "hi\r\n");
}

TEST_F(ScreenServices, CursorAsFoundIsAskedOnlyWhenNeeded) {
  console.found_cursor = {7, 3};
  MoveCursor(s, 1, 1);
  WriteText(s, "a");
  EXPECT_EQ(console.cursor_queries, 0);
  // A second state is needed because the first already has a cursor place from MoveCursor. This
  // one writes with no place set, so it asks the console once and starts at 7,3.
  MemoryConsole device;
  device.found_cursor = {7, 3};
  RunState t{device};
  WriteText(t, "a");
  EXPECT_EQ(device.cursor_queries, 1);
  EXPECT_EQ(t.screen.At(7, 3).character, 'a');
  EXPECT_EQ(t.screen.At(0, 0).drawn, false);  // nothing else was touched
}

TEST_F(ScreenServices, PlacesOffTheScreenAreKeptModulo256) {
  ClearScreen(s);
  // -1 becomes 255, and 300 becomes 300 - 256 = 44.
  MoveCursor(s, -1, 300);
  EXPECT_EQ(s.screen.cursor_row, 255);
  EXPECT_EQ(s.screen.cursor_column, 44);
  WriteText(s, "x");  // off the screen: nothing drawn, nothing breaks
  MoveCursor(s, 30, 79);
  // The 'a' at column 79 wraps to row 31, 'b' follows there, and LF makes it row 32. Wrapping and
  // LF still count rows off the screen, but nothing scrolls.
  WriteText(s, "ab\n");
  EXPECT_EQ(s.screen.cursor_row, 32);  // no scrolling below the screen
  for (int r = 0; r < kScreenRows; ++r) EXPECT_EQ(Row(r), std::string(80, ' '));
}

// The width is a minimum: 12 in 3 places gets one leading space, while 12345 keeps all five
// digits. The three results join as ' 12', '12345' and '0'.
TEST_F(ScreenServices, WriteNumberRightAligns) {
  ClearScreen(s);
  WriteNumber(s, 12, 3);
  WriteNumber(s, 12345, 3);
  WriteNumber(s, 0, 1);
  EXPECT_EQ(RowStart(0, 9), " 12123450");
}

TEST_F(ScreenServices, ClearRegionUsesTheStandardColourAndClips) {
  ClearScreen(s);
  // The fill makes cleared cells stand out from untouched ones, which blanks left by ClearScreen
  // would not.
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) s.screen.At(r, c).character = '#';
  s.standard_colour = 0x30;
  MoveCursor(s, 2, 2);
  // Both corners are inclusive: rows 5, 6 and 7 are blanked, rows 4 and 8 keep their fill.
  ClearRegion(s, 5, 0, 7, 79);
  ClearRegion(s, 20, 70, 40, 200);  // runs off the screen: clipped
  ClearRegion(s, 10, 10, 9, 20);    // reversed: nothing
  EXPECT_EQ(Row(4), std::string(80, '#'));
  EXPECT_EQ(Row(5), std::string(80, ' '));
  EXPECT_EQ(Row(7), std::string(80, ' '));
  EXPECT_EQ(s.screen.At(6, 40).attribute, 0x30);
  EXPECT_EQ(Row(8), std::string(80, '#'));
  EXPECT_EQ(Row(10), std::string(80, '#'));
  // The clipped region covers columns 70 to 79 only, so 70 filled cells remain before 10 blanks.
  EXPECT_EQ(Row(24), std::string(70, '#') + std::string(10, ' '));
  EXPECT_EQ(s.screen.cursor_row, 2);
}

TEST_F(ScreenServices, BoxShapes) {
  struct Case {
    int r1, c1, r2, c2;
    bool double_lines;
    std::vector<std::string> rows;  // rows from 0, columns 0-5; '.' is untouched
  } cases[] = {
      {0, 0, 2, 3, false, {"\xDA\xC4\xC4\xBF..", "\xB3..\xB3..", "\xC0\xC4\xC4\xD9.."}},
      {0, 0, 2, 3, true, {"\xC9\xCD\xCD\xBB..", "\xBA..\xBA..", "\xC8\xCD\xCD\xBC.."}},
      {0, 1, 0, 4, false, {".\xC4\xC4\xC4\xC4.", "......"}},
      {0, 4, 0, 1, false, {"......"}},  // a reversed line draws nothing
      {0, 2, 2, 2, true, {"..\xBA...", "..\xBA...", "..\xBA..."}},
      {2, 0, 0, 3, false, {"......", "......", "\xC0\xC4\xC4\xD9.."}},  // bottom corners on row r1
      {0, 3, 1, 1, false, {"...\xDA\xBF.", "...\xC0\xD9."}},            // columns c1 and c1+1
  };
  for (const Case& c : cases) {
    MemoryConsole device;
    RunState t{device};
    ClearScreen(t);
    // The dots show which cells DrawBox leaves alone, the inside of a box among them.
    for (int r = 0; r < 3; ++r) {
      MoveCursor(t, r, 0);
      WriteText(t, "......");
    }
    // Parked away from the box, to show that drawing leaves the cursor where it was.
    MoveCursor(t, 9, 9);
    DrawBox(t, c.r1, c.c1, c.r2, c.c2, c.double_lines);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      std::string row;
      for (int col = 0; col < 6; ++col)
        row += static_cast<char>(qlix::testing::Cp437Byte(t.screen.At(static_cast<int>(i), col)));
      EXPECT_EQ(row, c.rows[i]) << c.r1 << "," << c.c1 << " to " << c.r2 << "," << c.c2;
    }
    EXPECT_EQ(t.screen.cursor_row, 9);
  }
}

TEST_F(ScreenServices, ScrollCostsTheSameWhateverScrolls) {
  // Ring rows: after 25 scrolls every row has moved through the ring once.
  ClearScreen(s);
  for (int r = 0; r < 25; ++r) {
    MoveCursor(s, r, 0);
    WriteText(s, std::string(1, static_cast<char>('A' + r)));
  }
  for (int i = 0; i < 26; ++i) s.screen.ScrollUp(0x07);
  EXPECT_EQ(s.screen.scrolls_since_clear, 26u);
  ScreenGeneration seen;
  // With the clears count matched, Advance has only scrolls to report: 26 took place, but 25
  // already replace every row.
  seen.clears = s.screen.clears;
  EXPECT_EQ(seen.Advance(s.screen).scrolled, 25);  // a screen's worth at most
  // A row that comes round the ring again must be blank, without the letter it held before.
  for (int r = 0; r < 25; ++r) EXPECT_EQ(s.screen.At(r, 0).character, ' ');
}

TEST_F(ScreenServices, ResetColoursAndCursor) {
  s.standard_colour = 1;
  s.enhanced_colour = 2;
  s.screen.border = 3;
  HideCursor(s);
  EXPECT_FALSE(s.screen.cursor_visible);
  ShowCursor(s);
  ResetColours(s);
  EXPECT_TRUE(s.screen.cursor_visible);
  EXPECT_EQ(s.standard_colour, 0x07);
  EXPECT_EQ(s.enhanced_colour, 0x70);
  EXPECT_EQ(s.screen.border, 0);
}

// A wide character takes two cells; whatever writes over one half leaves a
// blank in the other, and one that would start in column 79 starts the next row.
TEST(WideCharacters, TwoCellsAndTheirHalves) {
  // Halves are easiest to follow by column. '日本語' fills columns 0 to 5, and 'abc' at column 1
  // takes columns 1 to 3: the left half of 日 at column 0 turns blank, 本 goes entirely, and 語 at
  // columns 4 and 5 is untouched.
  struct Case {
    const char* name;
    std::string statements;
    int row;
    std::string text;  // the row's first cells, in UTF-8
  } cases[] = {
      {"at column 79 it starts the next row", "@ 1,79 SAY '日x'", 2, "日x"},
      {"over the left half", "@ 1,0 SAY '日本'\r\n@ 1,0 SAY 'x'", 1, "x 本"},
      {"over the right half", "@ 1,0 SAY '日本'\r\n@ 1,1 SAY 'x'", 1, " x本"},
      {"a run of ASCII over both ends", "@ 1,0 SAY '日本語'\r\n@ 1,1 SAY 'abc'", 1, " abc語"},
      {"a wide one over two halves", "@ 1,0 SAY '日本'\r\n@ 1,1 SAY '語'", 1, " 語 "},
      {"cut by a box line", "@ 1,0 SAY '日本'\r\n@ 0,1 TO 2,1", 1, " │本"},
      {"cut by CLEAR TO", "@ 1,0 SAY '日本'\r\n@ 1,3 CLEAR TO 1,3", 1, "日  "},
      {"composed and kept", "@ 1,0 SAY 'Łódź, Ελληνικά, Кириллица, 日本'", 1,
       "Łódź, Ελληνικά, Кириллица, 日本"},
  };
  for (const Case& c : cases) {
    auto run = testing::RunStatementsText(c.statements + "\r\n");
    std::string row = run->Utf8Row(c.row);
    // The prefix is measured in UTF-8 bytes, and Utf8Row gives a wide character once, so the
    // expected text needs no filler for right halves.
    EXPECT_EQ(row.substr(0, c.text.size()), c.text) << c.name;
    const Screen& screen = run->services.screen;
    // Checks the rule over the whole screen, not just the tested row: a left half has its right
    // half in the next column of the same row, and the reverse.
    for (int r = 0; r < kScreenRows; ++r)
      for (int col = 0; col < kScreenColumns; ++col) {
        const Cell& cell = screen.At(r, col);
        bool sound = true;
        if (cell.half == CellHalf::kLeft)
          sound = col + 1 < kScreenColumns && screen.At(r, col + 1).half == CellHalf::kRight;
        if (cell.half == CellHalf::kRight)
          sound = col > 0 && screen.At(r, col - 1).half == CellHalf::kLeft;
        EXPECT_TRUE(sound) << c.name << " at " << r << "," << col;
      }
  }
  auto at_78 = testing::RunStatementsText("@ 1,78 SAY '日'\r\n");
  EXPECT_EQ(at_78->services.screen.At(1, 78).half, CellHalf::kLeft);
  EXPECT_EQ(at_78->services.screen.At(1, 79).half, CellHalf::kRight);
  EXPECT_EQ(at_78->services.screen.cursor_row, 2);
  EXPECT_EQ(at_78->services.screen.cursor_column, 0);
  // Only one cell is left, so column 79 stays blank and the character takes columns 0 and 1 of row
  // 2, leaving the cursor at column 2.
  auto at_79 = testing::RunStatementsText("@ 1,79 SAY '日'\r\n");
  EXPECT_EQ(at_79->services.screen.At(1, 79).character, U' ');
  EXPECT_EQ(at_79->services.screen.cursor_row, 2);
  EXPECT_EQ(at_79->services.screen.cursor_column, 2);
  // The last row scrolls as a text would.
  auto bottom = testing::RunStatementsText("@ 24,79 SAY '日'\r\n");
  EXPECT_EQ(bottom->services.screen.scrolls_since_clear, 1u);
  // One character of three UTF-8 bytes, now at the start of the last row.
  EXPECT_EQ(bottom->Utf8Row(24).substr(0, 3), "日");
}

// The highlight and the entry's place count cells; the prompt area counts
// each character as one byte, so the same scripts reach 271 at the same prompt.
TEST(WideCharacters, PromptsCountCellsAndCharacters) {
  auto run = testing::RunStatementsText("@ 3,10 PROMPT '日本 ok'\r\nMENU\r\n", {key::kEnter});
  EXPECT_EQ(run->exit_code, 1);
  auto menu = testing::RunStatementsText("@ 3,10 PROMPT '日本 ok'\r\n@ 4,10 PROMPT 'x'\r\n");
  // Two wide characters take 4 cells, and the space, 'o' and 'k' take 3 more.
  EXPECT_EQ(menu->services.screen.entries[0].length, 7);
  // Each entry costs 10 plus its characters: 15 and 11 make 26. Counting cells would give 28, and
  // UTF-8 bytes 30.
  EXPECT_EQ(menu->services.prompts.bytes_used, 10 + 5 + 10 + 1);
  // Returns how many entries are held after a script of 200 PROMPT statements. The texts compared
  // have five characters each but differ in bytes and cells, so equal counts show that only
  // characters matter.
  auto area = [](const std::string& text) {
    std::string body;
    for (int i = 0; i < 200; ++i) body += "@ 1,1 PROMPT '" + text + "'\r\n";
    auto r = testing::RunStatementsText(body);
    return r->services.prompts.count;
  };
  EXPECT_EQ(area("ééééé"), area("eeeee"));
  EXPECT_EQ(area("日本語日本"), area("eeeee"));
}

}  // namespace
}  // namespace qlix
