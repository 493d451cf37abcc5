// The menu in line mode, for screen readers, braille displays and dumb
// terminals: the screen's text in reading order, the entries as a numbered
// list, and a question that the person answers with a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menu/menu_settings.h"
#include "services/run_state.h"

namespace qlix {

// What an answer asks for: an entry, to cancel, a reply or the list again
// (and the question again).
struct AnswerReading {
  enum class Kind { kPick, kCancel, kReply, kList };
  Kind kind = Kind::kReply;
  int16_t choice = 0;
  std::string reply;  // for kReply
};

// The answer read against the prompts, safely, in this order: a key's
// sequence in the line gets a reply; any other line that starts with Esc,
// 0 or 0. cancels; an empty line picks the highlighted entry; ?, help or
// list asks for the list; a whole number 1..N, also with a trailing '.' or
// ')', picks that entry; an entry's whole text (letters in either case,
// blanks trimmed, its own number label as the list leaves it out) or the
// line of a step to it ("2. Print"); a start that only one entry has (a
// single character by the first-letter rule; several entries get a reply
// naming them); else a reply that no entry has it. A byte that is no UTF-8
// is left out, and quoted as \xNN.
AnswerReading ReadAnswer(std::string_view line, const PromptList& prompts, int16_t highlighted);

// Runs the menu in lines on the line device; gives the chosen
// prompt's number or 255 (cancelled, or the input ended). The countdown
// counts from the question, and again after a continue. Releases the prompt list.
[[gnu::cold]] int16_t RunLineMenu(RunState& services, LineDevice& lines,
                                  const MenuSettings& settings);

}  // namespace qlix
