// The menu's selection loop: the light bar run until the user has chosen.
#pragma once

#include <cstdint>

#include "services/services.h"

namespace qlix {

// Runs the light-bar menu until the user has chosen: `choice` comes in as
// the prompt to highlight first and comes back as the chosen prompt's
// number, or 0 after Esc. Releases the prompt list.
void RunSelectionLoop(Services& services, int16_t& choice);

}  // namespace qlix
