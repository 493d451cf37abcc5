// The menu in line mode, for screen readers, braille displays and dumb
// terminals: the screen's text in reading order, the entries as a numbered
// list, and a question that the person answers with a line.
#pragma once

#include <cstdint>
#include <string_view>

#include "menu/menu_settings.h"
#include "services/services.h"

namespace qlix {

// What an answer asks for.
struct AnswerReading {
  enum class Kind { kPick, kCancel, kNoEntry };
  Kind kind = Kind::kNoEntry;
  int16_t choice = 0;
};

// The answer read against the prompts: a whole number from 1 to their count
// picks that entry, other text its first character by the first-letter
// rule, an empty or blank line the highlighted entry, a line that starts
// with Esc cancels.
AnswerReading ReadAnswer(std::string_view line, const PromptList& prompts, int16_t highlighted);

// Runs the menu in lines on the line device; gives the chosen
// prompt's number or 255 (cancelled, or the input ended). The countdown
// counts from the question, and again after a continue. Releases the prompt list.
int16_t RunLineMenu(Services& services, LineDevice& lines, const MenuSettings& settings);

}  // namespace qlix
