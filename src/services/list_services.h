// The list: a window of the screen over a page of its own that holds more
// rows than the window shows, so that a menu may have more entries than the
// screen has rows. Writes go into the page (screen_services); these show
// the page in the window and move the window over it.
#pragma once

#include "services/run_state.h"

namespace qlix {

// Declares the list window, rows r1 to r2 and columns c1 to c2, and gives
// it its page, whose first rows are what the screen holds there now.
// Nothing when the corners make no window or a list was declared before.
void DeclareList(RunState& services, int r1, int c1, int r2, int c2);

// The window shows the page from its `top` row, with a mark where the page
// holds more above or below it; the screen's highlight and entry places
// follow. Nothing without a list.
void ShowListWindow(RunState& services);

// Moves the window as little as brings the entry with that number into
// view, when it lies in the page, and shows it.
void BringEntryIntoView(RunState& services, int16_t number);

// The place of the screen where a place of the page shows (a place outside
// the page as it is); false when it is out of view.
bool ShownPlace(const RunState& services, int& row, int column);

}  // namespace qlix
