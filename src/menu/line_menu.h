// The menu in line mode, for screen readers, braille displays and dumb
// terminals: the screen's text in reading order, the entries as a numbered
// list, and a question that the person answers with a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menu/menu_settings.h"
#include "services/services.h"

namespace qlix {

// What an answer asks for: an entry, to cancel, or a reply (and the
// question again).
struct AnswerReading {
  enum class Kind { kPick, kCancel, kReply };
  Kind kind = Kind::kReply;
  int16_t choice = 0;
  std::string reply;  // for kReply
};

// The answer read against the prompts, safely, in this order: an arrow's
// sequence gets a reply; any other line that starts with Esc, 0 or 0.
// cancels; an empty line picks the highlighted entry; a whole number 1..N,
// also with a trailing '.' or ')', picks that entry; an entry's whole text
// (letters in either case, blanks trimmed); a prefix of two or more
// characters that starts exactly one entry (several get a reply naming
// them); a single character by the first-letter rule; else a reply that no
// entry has it.
AnswerReading ReadAnswer(std::string_view line, const PromptList& prompts, int16_t highlighted);

// Runs the menu in lines on the line device; gives the chosen
// prompt's number or 255 (cancelled, or the input ended). The countdown
// counts from the question, and again after a continue. Releases the prompt list.
[[gnu::cold]] int16_t RunLineMenu(Services& services, LineDevice& lines,
                                  const MenuSettings& settings);

}  // namespace qlix
