// The prompt-list operations.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/run_state.h"

namespace qlix {

// Places a prompt at the cursor with the next number and writes its text
// there in the standard colour. Run-time error 271 when the area is full,
// 273 when no memory can be had for it.
void AddPrompt(RunState& services, std::string_view text);
void ReleasePrompts(RunState& services);
// The screen scrolled up a row: the entries and their messages move up with
// the texts written there.
void MovePromptsUp(RunState& services);
// Draws the prompt with that number in the enhanced colour or the standard
// colour; nothing when there is none.
void RedrawPrompt(RunState& services, int16_t number, bool highlighted);
}  // namespace qlix
