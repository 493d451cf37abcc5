// The statement loop: runs the lines after the start line, one statement a line.
#pragma once

#include <cstdint>

#include "interpreter/line_decision.h"
#include "menu/menu_settings.h"
#include "script/script_reader.h"
#include "services/run_state.h"

namespace qlix {

struct Interpreter {
  Interpreter(RunState& s, ScriptReader& r)
      : services(s), reader(r), start_colour(s.standard_colour) {}

  RunState& services;
  ScriptReader& reader;
  NormalisedLine line;    // the line being run
  LineDecision decision;  // what that line is
  MenuSettings menu;      // what SET DEFAULT and SET TIMEOUT set for the menu
  uint8_t start_colour;   // the standard colour when the run began
};

// What a statement leaves the run with: go on, or end with an exit code.
struct Outcome {
  static constexpr int kGoOn = -1;
  int exit_code = kGoOn;
  bool Ends() const { return exit_code != kGoOn; }
};

// Runs the statements from the line after the start line up to MENU, QUIT,
// :END or the end of the script; returns the exit code. Run-time errors
// propagate as RuntimeError. The script stays open: the run closes it.
int RunStatements(Interpreter& interpreter);
// Decides what the current line is and runs it.
Outcome RunLine(Interpreter& interpreter);

// The statements, one function each, run from the line's decision with
// what each one uses.
Outcome RunTextStatement(RunState& services, const LineDecision& decision, bool new_line_first);
Outcome RunSay(RunState& services, const LineDecision& decision);
Outcome RunClearTo(RunState& services, const LineDecision& decision);
Outcome RunBox(RunState& services, const LineDecision& decision);
// Moves the cursor and declares the list window (services/list_services.h).
Outcome RunList(RunState& services, const LineDecision& decision);
Outcome RunPosition(RunState& services, const LineDecision& decision);
Outcome SetStandardColour(RunState& services, uint8_t colour);
Outcome SetEnhancedColour(RunState& services, uint8_t colour);
Outcome SetCursorShown(RunState& services, bool shown);
Outcome SetOutput(RunState& services, OutputPath path);
// 0 or less turns the timeout off; more than a day counts as a day.
Outcome SetTimeout(MenuSettings& menu, int32_t seconds);
Outcome SetDefault(MenuSettings& menu, int32_t entry);
// Defines a prompt at the line's first coordinate pair and draws it.
Outcome RunPromptStatement(RunState& services, const LineDecision& decision);
// Keeps the menu's countdown: its place (where the cursor moves), its text
// and the standard colour; a later one replaces it.
Outcome RunCountdown(RunState& services, const LineDecision& decision, MenuSettings& menu);
// Gives the last prompt defined a message at the line's place, in the
// standard colour; without a prompt, only the cursor moves.
Outcome RunMessage(RunState& services, const LineDecision& decision);
// Lets the user choose; always ends the run, with the chosen prompt's number
// or 255 after Esc.
Outcome RunMenuStatement(RunState& services, const MenuSettings& menu);
// The bell, the message with the line's number, and a wait for a key.
Outcome ReportSyntaxError(RunState& services, uint64_t line_number);

}  // namespace qlix
