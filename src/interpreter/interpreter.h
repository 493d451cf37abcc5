// The statement loop: runs the lines after the start line, one statement a line.
#pragma once

#include <cstdint>

#include "interpreter/line_decision.h"
#include "script/script_reader.h"
#include "services/services.h"

namespace qlix {

struct Interpreter {
  Interpreter(Services& s, ScriptReader& r)
      : services(s), reader(r), start_colour(s.standard_colour) {}

  Services& services;
  ScriptReader& reader;
  NormalisedLine line;     // the line being run
  LineDecision decision;   // what that line is
  int16_t choice = 1;      // the prompt the menu highlights first; never reset
  uint8_t start_colour;    // the standard colour when the run began
};

// What a statement leaves the run with: go on, or end with an exit code.
// Four bytes, so that it comes back in a register.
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

// The statements, one function each, run from the line's decision.
Outcome RunTextStatement(Interpreter& interpreter, bool new_line_first);
Outcome RunSay(Interpreter& interpreter);
Outcome RunClearTo(Interpreter& interpreter);
Outcome RunBox(Interpreter& interpreter);
Outcome RunPosition(Interpreter& interpreter);
Outcome RunSetStatement(Interpreter& interpreter);
// Defines a prompt at the line's first coordinate pair and draws it.
Outcome RunPromptStatement(Interpreter& interpreter);
// Lets the user choose; always ends the run, with the chosen prompt's number
// or 255 after Esc.
Outcome RunMenuStatement(Interpreter& interpreter);
// The bell, the message with the line's number, and a wait for a key.
Outcome ReportSyntaxError(Interpreter& interpreter);

}  // namespace qlix
