// The prompt-list operations and the light-bar menu.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/services.h"

namespace qlix {

// Places a prompt at the cursor with the next number and writes its text
// there in the standard colour. Run-time error 271 when the area is full,
// 273 when no memory can be had for it.
void AddPrompt(Services& services, std::string_view text);
void ReleasePrompts(Services& services);
// Run-time error 310 when no prompt is defined.
int16_t FirstPromptNumber(const Services& services);
// Draws the prompt with that number in the enhanced colour or the standard
// colour; nothing when there is none.
void RedrawPrompt(Services& services, int16_t number, bool highlighted);
// Highlights the prompt named by `choice` (else the first) and steps the
// highlight on arrows whose neighbour in definition order differs in row
// (Up, Down) or column (Left, Right). Returns on any other key with `choice`
// set to the highlighted prompt; that key is the last key.
void LightBarMenu(Services& services, int16_t& choice);

}  // namespace qlix
