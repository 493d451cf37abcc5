/*
 * Carries out the PROMPT and MENU statements: each prompt joins the list held by the services, and
 * the menu turns the user's choice into the run's outcome.
 */
#include "interpreter/operands.h"
#include "menu/menu.h"
#include "services/prompt_services.h"
#include "services/screen_services.h"

namespace qlix {

inline constexpr int kChoiceAfterEsc = 255;

void RunPromptStatement(Interpreter& in) {
  std::string_view line = in.line.text.view();
  CoordinatePair at = FirstCoordinatePair(line);
  DelimitedText text;
  ReadDelimitedText(line, text);
  // AddPrompt is given no place, so the cursor must be moved there first.
  MoveCursor(in.services, at.row, at.column);
  AddPrompt(in.services, text.view());
}

Outcome RunMenuStatement(Interpreter& in) {
  Services& s = in.services;
  RunSelectionLoop(s, in.choice);
  if (in.choice == 0) in.choice = kChoiceAfterEsc;
  in.reader.Close();
  ShowCursor(s);
  ResetColours(s);
  return Outcome{in.choice & 0xFF};
}

}  // namespace qlix
