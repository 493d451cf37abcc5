// The PROMPT and MENU statements and the selection loop.
#pragma once

#include <cstdint>

#include "interpreter/interpreter.h"
#include "services/services.h"

namespace qlix {

// Defines a prompt at the line's first coordinate pair and draws it.
void RunPromptStatement(Interpreter& interpreter);
// Lets the user choose; always ends the run, with the chosen prompt's number
// or 255 after Esc.
Outcome RunMenuStatement(Interpreter& interpreter);
// Runs the light-bar menu until the user has chosen: `choice` comes back as
// the chosen prompt's number, or 0 after Esc. Releases the prompt list.
void RunSelectionLoop(Services& services, int16_t& choice);

}  // namespace qlix
