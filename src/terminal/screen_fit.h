// Fitting the 80x25 screen to a smaller terminal or console window: which
// model rows and columns show, and where. Pure, and kept between drawings:
// a window moves only when what it must hold leaves it.
#pragma once

#include <array>

#include "vocabulary/screen.h"

namespace qlix {

// Where each model row and column shows (-1: left out); on a device of 80x25
// or more, `identity`.
struct Layout {
  bool identity = true;
  std::array<int, kScreenRows> row{};
  std::array<int, kScreenColumns> column{};
  bool operator==(const Layout&) const = default;
};

class ScreenFit {
 public:
  // The layout on a device of `rows` by `columns` whose model row 0 is at
  // `origin` (when it has 25 rows or more). Empty rows (blanks on black, or
  // never drawn) are left out, the lowest first, then a window of the rows
  // kept holds the highlighted entry's row, and the cursor's where both
  // fit; empty columns go at the edges only (never between texts), then a
  // window holds the highlighted entry (its start at least), and the cursor
  // where both fit. The cursor's and the highlighted entry's rows and
  // columns never count as empty.
  Layout Fit(const Screen& screen, int rows, int columns, int origin, const Highlight& highlight);

 private:
  void FitRows(const Screen& screen, int rows, int origin, const Highlight& highlight,
               Layout& layout);
  void FitColumns(const Screen& screen, int columns, const Highlight& highlight, Layout& layout);

  int window_top_ = 0;   // among the rows kept, the first one shown
  int window_left_ = 0;  // among the columns kept, the first one shown
};

}  // namespace qlix
