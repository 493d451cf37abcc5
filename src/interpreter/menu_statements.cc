/*
 * Draws prompts at their places and, on MENU, runs the selection loop, restores cursor and
 * colours, and ends the run with the choice's low 8 bits.
 */
#include "interpreter/interpreter.h"
#include "menu/selection_loop.h"
#include "services/prompt_services.h"
#include "services/screen_services.h"

namespace qlix {

Outcome RunPromptStatement(Services& s, const LineDecision& d) {
  MoveCursor(s, d.at.row, d.at.column);
  AddPrompt(s, d.text.view());
  return Outcome{};
}

Outcome RunMenuStatement(Services& s, const MenuSettings& menu) {
  int16_t choice = RunSelectionLoop(s, menu);
  ShowCursor(s);
  ResetColours(s);
  return Outcome{choice & 0xFF};
}

}  // namespace qlix
