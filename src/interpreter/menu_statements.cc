#include "interpreter/interpreter.h"
#include "menu/selection_loop.h"
#include "services/prompt_services.h"
#include "services/screen_services.h"

namespace qlix {

inline constexpr int kChoiceAfterEsc = 255;

Outcome RunPromptStatement(Interpreter& in) {
  MoveCursor(in.services, in.decision.at.row, in.decision.at.column);
  AddPrompt(in.services, in.decision.text.view());
  return Outcome{};
}

Outcome RunMenuStatement(Interpreter& in) {
  Services& s = in.services;
  RunSelectionLoop(s, in.choice);
  if (in.choice == 0) in.choice = kChoiceAfterEsc;
  ShowCursor(s);
  ResetColours(s);
  return Outcome{in.choice & 0xFF};
}

}  // namespace qlix
