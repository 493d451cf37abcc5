// The menu's selection loop: the light bar run until the user has chosen.
#pragma once

#include <cstdint>

#include "menu/menu_settings.h"
#include "services/run_state.h"
#include "vocabulary/key_codes.h"

namespace qlix {

class MenuDisplay;
struct MenuKeys;

// The first-letter rule: the number of the first prompt in definition order
// whose first character after leading blanks is the key's letter in either
// case (LetterKey: case folded beyond ASCII too), or 0.
int FindByInitial(const PromptList& list, KeyCode key);
// An entry's text as that rule compares it: its first character after the
// leading blanks, as LetterKey gives it (0 for a blank entry).
char32_t EntryInitial(std::string_view text);
// Moves the highlight from the prompt `choice` to the prompt `to`, with the
// new entry's message where the menu shows messages.
void MoveHighlight(RunState& services, int16_t& choice, int16_t to, MenuDisplay* display = nullptr);

// The number a menu ends with when the user leaves it with Esc.
inline constexpr int16_t kChoiceAfterEsc = 255;

// The keys that every full-screen menu reads alike. A continue (the user
// came back after a stop) starts a timeout that still runs again from its
// full length: true, the menu reads on.
bool TimeoutStartedAgain(RunState& services, MenuKeys& keys, const MenuSettings& settings);
// Whether the key ends the menu: Enter, or no key in time, picks `choice`;
// Esc sets it to kChoiceAfterEsc.
bool EndsTheMenu(KeyCode key, int16_t& choice);

// Runs the light-bar menu until the user has chosen, starting on the
// settings' first choice and counting down their timeout: gives the chosen
// prompt's number, or kChoiceAfterEsc. Releases the prompt list.
int16_t RunSelectionLoop(RunState& services, const MenuSettings& settings);

}  // namespace qlix
