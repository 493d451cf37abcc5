// The screen read in reading order, for the line mode: runs, decoration
// and invisible text.
#include "terminal/reading_order.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/cp437_cells.h"

namespace qlix {
namespace {

TEST(ReadingOrder, RunsSplitAtThreeBlanksAndLineGlyphs) {
  Screen screen;
  auto put = [&](int row, int column, std::string_view text) {
    for (char c : text) screen.At(row, column++) = testing::Cp437Cell(c, 0x07);
  };
  put(0, 0, "one two  three   four");
  put(1, 0, "\xBA left \xB3 right \xDB");
  put(2, 5, "entry");
  put(3, 0, "   ");
  std::vector<std::string> expected = {"one two  three", "four", "left", "right"};
  EXPECT_EQ(ReadingOrderLines(screen, {{2, 5, 5}}), expected);
}

// Decoration is never read, nor text in its own background's colour.
TEST(ReadingOrder, FramesRulesAndInvisibleTextAreNotRead) {
  Screen screen;
  auto put = [&](int row, int column, std::string_view text, uint8_t colour = 0x07) {
    for (char c : text) screen.At(row, column++) = testing::Cp437Cell(c, colour);
  };
  put(0, 0, "+------------------+");
  put(1, 0, "| Disk: 71% used   |");
  put(2, 0, "*** TITLE ***");
  put(3, 0, "====");
  put(4, 0, "wait...");
  put(5, 0, "secret", 0x11);  // blue on blue
  put(6, 0, "a - b");
  put(7, 0, "| Help |");  // a rule's closing bar, however the run ends
  put(8, 40, "+ Mail +");
  std::vector<std::string> expected = {"Disk: 71% used", "TITLE", "wait...",
                                       "a - b",          "Help",  "Mail"};
  EXPECT_EQ(ReadingOrderLines(screen), expected);
}

}  // namespace
}  // namespace qlix
