#include "terminal/screen_fit.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/cp437_cells.h"

namespace qlix {
namespace {

void Put(Screen& screen, int row, int column, std::string_view text) {
  for (char c : text) screen.At(row, column++) = testing::Cp437Cell(c, 0x07);
}

// "Pick one:" and two entries, the first highlighted at the right edge; the
// cursor after it stands at column 0 of the next row.
Screen MenuAtTheEdge(Highlight& highlight) {
  Screen screen;
  screen.Clear(0x07);
  Put(screen, 2, 2, "Pick one:");
  Put(screen, 5, 70, "Ten chars!");
  Put(screen, 20, 2, "Second");
  screen.cursor_row = 6;
  screen.cursor_column = 0;
  screen.cursor_known = true;
  highlight = Highlight{5, 70, 10};
  return screen;
}

// On any device smaller than the screen, the highlighted entry that Enter
// picks is there: whole where it fits, else from its start.
TEST(ScreenFit, TheHighlightedEntryIsAlwaysOnTheDevice) {
  struct Case {
    int rows, columns;
    int shown;  // how many of the entry's cells show
  } cases[] = {{25, 40, 10}, {3, 20, 10},  {5, 10, 10}, {1, 80, 10},
               {1, 200, 10}, {25, 79, 10}, {3, 6, 6},   {1, 1, 1}};
  for (const Case& c : cases) {
    Highlight highlight;
    Screen screen = MenuAtTheEdge(highlight);
    ScreenFit fit;
    Layout layout = fit.Fit(screen, c.rows, c.columns, 0, highlight);
    ASSERT_FALSE(layout.identity) << c.rows << "x" << c.columns;
    EXPECT_GE(layout.row[5], 0) << c.rows << "x" << c.columns;
    int shown = 0;
    for (int column = 70; column < 80; ++column) shown += layout.column[column] >= 0;
    EXPECT_EQ(shown, c.shown) << c.rows << "x" << c.columns;
    EXPECT_GE(layout.column[70], 0) << c.rows << "x" << c.columns << ": the entry's start";
  }
}

// An entry that starts off the screen (column 110), or an empty one, has
// nothing to keep in view: the cursor is held instead.
TEST(ScreenFit, AHighlightOffTheScreenOrEmptyHoldsNothing) {
  for (Highlight held : {Highlight{5, 110, 2}, Highlight{5, 70, 0}}) {
    Highlight highlight;
    Screen screen = MenuAtTheEdge(highlight);
    screen.cursor_row = 20;
    screen.cursor_column = 2;
    ScreenFit fit;
    Layout layout = fit.Fit(screen, 25, 31, 0, held);
    EXPECT_GE(layout.column[2], 0) << held.column;
    EXPECT_GE(layout.row[20], 0) << held.column;
  }
}

// Rows: empty rows go first, the lowest first; then a window holds the
// highlighted entry's row and, where both fit, the cursor's.
TEST(ScreenFit, EmptyRowsGoFirstThenAWindow) {
  Highlight none;
  Screen screen;
  screen.Clear(0x07);
  Put(screen, 0, 0, "top");
  Put(screen, 24, 0, "status");
  screen.cursor_known = true;
  ScreenFit fit;
  Layout layout = fit.Fit(screen, 24, 80, 0, none);
  EXPECT_EQ(layout.row[0], 0);
  EXPECT_EQ(layout.row[24], 23);  // the status line is kept, an empty row between went
  Highlight highlight;
  Screen menu = MenuAtTheEdge(highlight);
  ScreenFit small;
  Layout two = small.Fit(menu, 2, 80, 0, highlight);
  EXPECT_EQ(two.row[5], 0);  // the entry's row, and the cursor's below it
  EXPECT_EQ(two.row[6], 1);
  EXPECT_EQ(two.row[2], -1);
  EXPECT_TRUE(small.Fit(menu, 25, 80, 0, highlight).identity);
}

}  // namespace
}  // namespace qlix
