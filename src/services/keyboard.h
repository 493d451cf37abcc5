// Key input from the console.
#pragma once

#include <cstdint>

#include "services/run_state.h"
#include "vocabulary/deadline.h"
#include "vocabulary/key_codes.h"

namespace qlix {

// Shows the screen, then waits for the next key press, no longer than
// `deadline` (key::kNone when it passed first, key::kContinued when the
// process was continued after a stop).
KeyCode WaitForKey(RunState& services, Deadline deadline = Deadline::Never());

}  // namespace qlix
