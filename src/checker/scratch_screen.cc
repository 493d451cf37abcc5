/*
 * Works out where a write's characters land before the real statement runs on the scratch screen.
 * Start records the cursor, IsPlain settles short texts by arithmetic alone, and Replay writes the
 * others to a throwaway RunState. All of this has to come before the statement, which moves the
 * cursor that they read.
 */
#include "checker/scratch_screen.h"

#include <algorithm>
#include <memory>

#include "services/screen_services.h"
#include "vocabulary/code_page.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/text_conversion.h"
#include "vocabulary/unicode.h"

namespace qlix {

KeyCode ScratchScreen::NullConsole::ReadKey(int) { return key::kEsc; }

WriteTrace ScratchScreen::Start(std::string_view text) {
  RunState& s = services_;
  WriteTrace trace;
  trace.start = s.screen.cursor_known ? CursorPlace{s.screen.cursor_row, s.screen.cursor_column}
                                      : CursorPosition(s);
  trace.length = static_cast<int>(text.size());
  return trace;
}

bool ScratchScreen::IsPlain(WriteTrace& trace, std::string_view text) {
  // The size is in bytes, and the end must stay short of the edge: from column 70, 9 bytes pass
  // (79) but 10 (80) go to Replay, since filling column 79 can wrap or scroll.
  if (!trace.StartsOnScreen() || trace.start.column + text.size() >= kScreenColumns ||
      std::any_of(text.begin(), text.end(),
                  [](char c) { return c < ' ' && (c == '\t' || c == '\a'); }))
    return false;
  // An empty text keeps first_shown at -1.
  if (!text.empty()) trace.first_shown = 0, trace.first_place = trace.start;
  return true;
}

void ScratchScreen::Replay(std::string_view text, WriteTrace& trace) {
  NullConsole console;
  auto copy = std::make_unique<RunState>(console);  // off the stack: a screen is 16 KiB
  RunState& s = *copy;
  s.screen = services_.screen;
  s.standard_colour = services_.standard_colour;
  s.output_path = services_.output_path;
  const uint64_t scrolls_before = s.screen.scrolls_since_clear;
  long first_row = 0;  // the first shown character's row, counted before any scroll
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    const char32_t c = NextCharacter(text, end);
    const std::string_view character = text.substr(i, end - i);
    // Where the screen lays the character: a wide one in the last column
    // after a blank there, on the next row.
    const CursorPlace before{s.screen.cursor_row, s.screen.cursor_column};
    // The blank is written here so that the cursor read next is the character's own place.
    const bool moved = StartsTheNextRow(CellWidth(c), before.column) &&
                       Screen::OnScreen(before.row, before.column);
    if (moved) WriteText(s, " ");
    CursorPlace at{s.screen.cursor_row, s.screen.cursor_column};
    // Adding the scrolls keeps rows comparable: after one scroll, a character on row 24 counts as
    // row 25, so a wrap from row 24 is still noticed.
    long row = at.row + static_cast<long>(s.screen.scrolls_since_clear - scrolls_before);
    if (!Screen::OnScreen(at.row, at.column)) {
      if (trace.first_shown < 0) ++trace.lost;
    } else if (trace.first_shown < 0 && moved) {
      // The first character itself starts the next row: the blank before it shows first.
      trace.first_shown = static_cast<int>(i), trace.first_place = before, first_row = row - 1;
      trace.wrapped = static_cast<int>(i), trace.wrap_place = at;
    } else if (trace.first_shown < 0) {
      trace.first_shown = static_cast<int>(i), trace.first_place = at, first_row = row;
    } else if (trace.wrapped < 0 && row != first_row) {
      trace.wrapped = static_cast<int>(i), trace.wrap_place = at;
    }
    WriteText(s, character);
    i = end;
  }
  trace.scrolls = s.screen.scrolls_since_clear - scrolls_before;
}

}  // namespace qlix
