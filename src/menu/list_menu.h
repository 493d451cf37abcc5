// The keys of a menu that has a list: the arrows step through the entries
// in definition order without wrapping, PgUp and PgDn move a window's
// height, Home and End go to the ends, and typing finds an entry by the
// start of its text; Enter picks and Esc cancels. The window always shows
// the highlighted entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menu/menu_settings.h"
#include "services/run_state.h"

namespace qlix {

// The entry that a typed text finds: the first, from the entry `from` on
// and round after the last, whose text after its leading blanks starts with
// it (each character folded as first letters are); else, for a text of
// digits, the entry of that number; else 0.
int16_t FindByTypedText(const PromptList& list, int16_t from, std::u32string_view typed);

// Runs the menu of a screen with a list until the user has chosen: gives
// the chosen entry's number, or kChoiceAfterEsc. Releases the prompt list.
int16_t RunListMenu(RunState& services, const MenuSettings& settings);

}  // namespace qlix
