// The console settings that come from the environment, read the same way on
// every system.
#pragma once

namespace qlix {

// NO_COLOR set and not empty: no colour sequence at all.
bool WantsNoColour();
// The line mode: with a terminal (or console) when QLIX_ACCESSIBLE or
// ACCESSIBLE is set, or TERM is dumb with the keyboard on standard input
// (`dumb_keyboard`); without one only for QLIX_ACCESSIBLE, since the shared
// ACCESSIBLE must not change what a key stream in CI means.
// QLIX_ACCESSIBLE=0 turns it off.
bool WantsLineMode(bool has_terminal, bool dumb_keyboard);

}  // namespace qlix
