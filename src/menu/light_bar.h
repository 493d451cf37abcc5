// The light-bar menu: a highlight that steps along one axis of the screen.
#pragma once

#include <cstdint>

#include "menu/menu_keys.h"
#include "services/run_state.h"

namespace qlix {

// Highlights the prompt named by `choice` (else the first) and steps the
// highlight on arrows whose neighbour in definition order differs in row
// (Up, Down) or column (Left, Right). Returns on any other key with `choice`
// set to the highlighted prompt; that key is `keys.last`. Run-time error
// 310 when no prompt is defined.
void LightBarMenu(RunState& services, MenuKeys& keys, int16_t& choice);

}  // namespace qlix
