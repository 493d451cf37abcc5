#include "services/list_services.h"

#include <cstring>
#include <new>

#include "vocabulary/code_page.h"
#include "vocabulary/text_conversion.h"

namespace qlix {
namespace {

enum MarkIndex { kUp = 0, kDown = 1 };

// A mark's cell gets back what it showed before the mark, unless something
// was written over the mark since.
void TakeMarkAway(Screen& screen, ListPage::MarkCell& mark, int row, int column) {
  if (!mark.shown) return;
  Cell& cell = screen.At(row, column);
  if (cell == mark.mark) cell = mark.under;
  mark.shown = false;
}

void PutMark(Screen& screen, ListPage& page, ListPage::MarkCell& mark, int row, char32_t glyph) {
  Cell& cell = screen.At(row, page.MarkColumn());
  mark.under = cell;
  mark.mark = Cell{glyph, page.mark_attribute, true};
  cell = mark.mark;
  mark.shown = true;
}

bool HoldsTextAbove(const ListPage& page) {
  for (int row = page.window.first_row; row < page.top; ++row)
    if (page.RowHoldsText(row)) return true;
  return false;
}

// The entries of the page that show in the window, where a device without
// colour finds them; the spans of the entries outside the page stay first.
void PlaceShownEntries(RunState& s) {
  const ListPage& page = *s.list;
  Screen& screen = s.screen;
  screen.entry_count = page.entries_outside;
  for (const Prompt& prompt : s.prompts.area) {
    if (screen.entry_count == Screen::kMostEntries) break;
    int row = prompt.row;
    if (!page.Holds(row, prompt.column) || !ShownPlace(s, row, prompt.column)) continue;
    int cells = static_cast<int>(CellCount(prompt.text.view()));
    int room = page.window.last_column + 1 - prompt.column;
    screen.entries[static_cast<std::size_t>(screen.entry_count++)] = {
        static_cast<uint8_t>(row), prompt.column,
        static_cast<uint8_t>(cells < room ? cells : room)};
  }
}

}  // namespace

void DeclareList(RunState& s, int r1, int c1, int r2, int c2) {
  if (s.list || !ListWindow::Valid(r1, c1, r2, c2)) return;
  ListWindow window{r1, r2, c1, c2};
  try {
    s.list = std::make_unique<ListPage>(window, s.standard_colour);
  } catch (const std::bad_alloc&) {
    return;  // no room for a page: the line stays the cursor move it also is
  }
  ListPage& page = *s.list;
  for (int row = r1; row <= r2; ++row)
    std::memcpy(static_cast<void*>(page.Row(row)), s.screen.Row(row) + c1,
                static_cast<std::size_t>(window.Width()) * sizeof(Cell));
  page.entries_outside = s.screen.entry_count;
  for (int i = 0; i < s.screen.entry_count; ++i) {
    const Screen::EntrySpan& span = s.screen.entries[static_cast<std::size_t>(i)];
    if (page.Holds(span.row, span.column)) page.entries_outside = i;  // spans in it are redone
  }
}

void ShowListWindow(RunState& s) {
  if (!s.list) return;
  ListPage& page = *s.list;
  const ListWindow& w = page.window;
  Screen& screen = s.screen;
  const int mark_column = page.MarkColumn();
  TakeMarkAway(screen, page.marks[kUp], w.first_row, mark_column);
  TakeMarkAway(screen, page.marks[kDown], w.last_row, mark_column);
  // A window as wide as the screen tells how far its rows moved.
  if (w.first_column == 0 && w.last_column == kScreenColumns - 1) {
    screen.region_scroll.first_row = w.first_row;
    screen.region_scroll.last_row = w.last_row;
    screen.region_scroll.moved += page.top - page.shown_top;
  }
  page.shown_top = page.top;
  for (int i = 0; i < w.Height(); ++i) {
    std::memcpy(static_cast<void*>(screen.Row(w.first_row + i) + w.first_column),
                page.Row(page.top + i), static_cast<std::size_t>(w.Width()) * sizeof(Cell));
    screen.RepairPairs(w.first_row + i);  // halves whose other half lies outside the window
  }
  const bool above = HoldsTextAbove(page);
  const bool below = page.LastRowWithText() >= page.top + w.Height();
  if (w.Height() == 1) {
    if (below || above)
      PutMark(screen, page, page.marks[below ? kDown : kUp], w.first_row, below ? U'▼' : U'▲');
  } else {
    if (above) PutMark(screen, page, page.marks[kUp], w.first_row, U'▲');
    if (below) PutMark(screen, page, page.marks[kDown], w.last_row, U'▼');
  }
  if (page.highlight.row >= 0) {
    int row = page.highlight.row;
    screen.highlight = ShownPlace(s, row, page.highlight.column)
                           ? Highlight{row, page.highlight.column, page.highlight.length}
                           : Highlight{};
  }
  PlaceShownEntries(s);
}

void BringEntryIntoView(RunState& s, int16_t number) {
  int index = number - kFirstPromptNumber;
  if (!s.list || index < 0 || index >= s.prompts.count) return;
  const Prompt& prompt = s.prompts.area[static_cast<std::size_t>(index)];
  if (!s.list->Holds(prompt.row, prompt.column)) return;
  s.list->BringIntoView(prompt.row);
  ShowListWindow(s);
}

bool ShownPlace(const RunState& s, int& row, int column) {
  if (!s.list || !s.list->Holds(row, column)) return true;
  row = s.list->ShownRow(row);
  return row >= 0;
}

}  // namespace qlix
