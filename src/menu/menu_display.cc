/*
 * Draws a running menu's countdown and the highlighted entry's message over the screen, and takes
 * them away again. The constructor copies the screen before either is drawn, and removal walks the
 * same text from the same place, putting back the copied cells instead of characters. Which
 * entry's message and which second count are showing is remembered between calls, so each call
 * knows what to undo or skip. When output goes to standard output there are no cells to restore,
 * so text is written through the output path instead.
 */
#include "menu/menu_display.h"

#include <string>

#include "services/prompt_services.h"
#include "services/screen_services.h"
#include "vocabulary/code_page.h"
#include "vocabulary/text_conversion.h"
#include "vocabulary/unicode.h"

namespace qlix {

std::string CountdownText(std::string_view text, int seconds_left, int timeout_seconds) {
  std::string number = std::to_string(seconds_left);
  std::size_t width = std::to_string(timeout_seconds).size();
  // With a timeout of 30, 9 seconds left becomes " 9", so the shorter number still covers both
  // digits of the "10" drawn before it.
  if (number.size() < width) number.insert(0, width - number.size(), ' ');
  std::string out(text);
  if (std::size_t hash = out.find('#'); hash != std::string::npos) out.replace(hash, 1, number);
  if (out.size() > kDelimitedTextCapacity)
    out.resize(FirstCharacters(out, kDelimitedTextCapacity).size());
  return out;
}

namespace {

bool HasMessages(const PromptList& prompts) {
  for (int i = 0; i < prompts.count; ++i)
    if (prompts.area[i].message.set) return true;
  return false;
}

}  // namespace

MenuDisplay::MenuDisplay(RunState& s, const MenuSettings& settings) : settings_(settings) {
  // Restoring dereferences this copy, so it must exist whenever a countdown or a message can be
  // drawn; without either, the copy is spared and Highlighted returns at once.
  if (HasCountdown() || HasMessages(s.prompts)) at_start_ = std::make_unique<Screen>(s.screen);
}

bool MenuDisplay::ToStandardOutput(const RunState& s) const {
  return s.output_path == OutputPath::kDos && !s.console.StandardOutputIsScreen();
}

void MenuDisplay::LayCells(RunState& s, const PlacedText& placed, std::string_view text,
                           bool restore) {
  int row = placed.row, column = placed.column;
  const int first_row = row;
  auto put = [&](char32_t character, CellHalf half) {
    if (Screen::OnScreen(row, column)) {
      s.screen.At(row, column) =
          restore ? at_start_->At(row, column) : Cell{character, placed.colour, true, half};
    }
    // The place advances even when the cell was off the screen, so a restore retraces the drawing
    // exactly; after the last column it goes on at column 0 of the next row.
    if (column + 1 < kScreenColumns) {
      ++column;
    } else {
      column = 0;
      ++row;
    }
  };
  const int first_column = column;
  int last_row = -1, last_column = -1;  // the last cell laid on the screen
  for (std::size_t i = 0; i < text.size() && row < kScreenRows;) {
    char32_t c = ShownCharacter(NextCharacter(text, i));
    LayCharacter(c, CellWidth(c), column, [&](char32_t character, CellHalf half) {
      // Noted before put, which already moves row and column on to the next cell.
      last_row = row;
      last_column = column;
      put(character, half);
    });
  }
  // A wide character that the text cut at either end lost its other half
  // outside the text's cells: restoring gives that half back too.
  if (restore) {
    auto give_back = [&](int r, int c) {
      if (Screen::OnScreen(r, c)) s.screen.At(r, c) = at_start_->At(r, c);
    };
    // If the text starts at column 11 and the kept screen has a wide character in columns 10 and
    // 11, column 11 holds its right half, so column 10 is given back as well.
    if (Screen::OnScreen(first_row, first_column) &&
        at_start_->At(first_row, first_column).half == CellHalf::kRight)
      give_back(first_row, first_column - 1);
    if (Screen::OnScreen(last_row, last_column) &&
        at_start_->At(last_row, last_column).half == CellHalf::kLeft)
      give_back(last_row, last_column + 1);
  }
  // Halves cut at the text's two ends, or restored beside a changed cell.
  for (int r = first_row; r <= row && r < kScreenRows; ++r)
    if (r >= 0) s.screen.RepairPairs(r);
}

void MenuDisplay::WriteAtPlace(RunState& s, const PlacedText& placed, std::string_view text) {
  CursorPlace cursor = CursorPosition(s);
  MoveCursor(s, placed.row, placed.column);
  RedrawText(s, text);
  MoveCursor(s, cursor.row, cursor.column);  // the menu keeps its cursor
}

void MenuDisplay::ShowCountdown(RunState& s, int seconds_left) {
  // Repeated calls within the same second draw nothing.
  if (!HasCountdown() || seconds_left == countdown_shown_) return;
  bool once = ToStandardOutput(s);
  if (once && countdown_shown_ >= 0) return;  // the DOS path gets the full count only
  countdown_text_ =
      CountdownText(settings_.countdown.text.view(), seconds_left, settings_.timeout_seconds);
  if (once) {
    WriteAtPlace(s, settings_.countdown, countdown_text_);
  } else {
    LayCells(s, settings_.countdown, countdown_text_, false);
  }
  countdown_shown_ = seconds_left;
}

void MenuDisplay::EndCountdown(RunState& s) {
  if (countdown_shown_ < 0) return;
  countdown_shown_ = -1;
  // The text as last drawn decides which cells are restored. Resetting the shown count above also
  // lets a restarted countdown be written once more on the DOS path.
  if (!ToStandardOutput(s)) LayCells(s, settings_.countdown, countdown_text_, true);
}

void MenuDisplay::Highlighted(RunState& s, int16_t number) {
  if (!at_start_) return;
  const PromptList& prompts = s.prompts;
  const PlacedText& message = prompts.area[number - kFirstPromptNumber].message;
  if (ToStandardOutput(s)) {  // written when its entry is highlighted, as the redraws are
    if (message.set && number != message_shown_) WriteAtPlace(s, message, message.text.view());
    // Set even for an entry without a message, so that leaving an entry and coming back writes its
    // message again.
    message_shown_ = number;
    return;
  }
  if (message_shown_) {
    const PlacedText& old = prompts.area[message_shown_ - kFirstPromptNumber].message;
    LayCells(s, old, old.text.view(), true);
    // The kept cells may show entries with the highlight they had at the start, so all are
    // redrawn, the highlighted one last.
    for (int i = 0; i < prompts.count; ++i) {
      int16_t entry = PromptList::NumberAt(i);
      if (entry != number) RedrawPrompt(s, entry, false);
    }
    RedrawPrompt(s, number, true);
  }
  message_shown_ = 0;
  if (!message.set) return;
  LayCells(s, message, message.text.view(), false);
  message_shown_ = number;
}

}  // namespace qlix
