// The statement loop: runs the lines after the start line, one statement a line.
#pragma once

#include <cstdint>

#include "script/script_reader.h"
#include "services/services.h"

namespace qlix {

struct Interpreter {
  Interpreter(Services& s, ScriptReader& r)
      : services(s), reader(r), start_colour(s.standard_colour) {}

  Services& services;
  ScriptReader& reader;
  NormalisedLine line;   // the line being run
  int16_t choice = 1;    // the prompt the menu highlights first; never reset
  uint8_t start_colour;  // the standard colour when the run began
};

// What a statement leaves the run with: go on, or end with an exit code.
// Four bytes, so that it comes back in a register.
struct Outcome {
  static constexpr int kGoOn = -1;
  int exit_code = kGoOn;
  bool Ends() const { return exit_code != kGoOn; }
};

// Runs the statements from the line after the start line to the end; returns
// the exit code. Run-time errors propagate as RuntimeError.
int RunStatements(Interpreter& interpreter);
// Classifies the current line and runs its statement.
Outcome RunLine(Interpreter& interpreter);

// The statements, one function each.
void RunTextStatement(Interpreter& interpreter, bool new_line_first);
void RunPositionedStatement(Interpreter& interpreter);
void RunSetStatement(Interpreter& interpreter);
void ReportSyntaxError(Interpreter& interpreter);

}  // namespace qlix
