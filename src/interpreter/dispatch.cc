/*
 * Runs a script line by line: RunStatements reads a raw line and normalises it into in.line, and
 * RunLine decides it into in.decision and calls the function for that statement. Each statement
 * yields an Outcome, and the loop ends at the first one that carries an exit code. The line and
 * the decision are reused from one line to the next, so a statement must read only the operands
 * that its own kind fills.
 */
#include "interpreter/interpreter.h"
#include "vocabulary/key_codes.h"
#include "services/keyboard.h"
#include "services/screen_services.h"

namespace qlix {

Outcome RunLine(Interpreter& in) {
  DecideLine(in.line, in.decision);
  Services& s = in.services;
  const LineDecision& d = in.decision;
  auto colour = static_cast<uint8_t>(d.setting);  // a colour takes the low 8 bits
  switch (d.statement) {
    case Statement::kTextAtCursor: return RunTextStatement(s, d, false);
    case Statement::kTextOnNewLine: return RunTextStatement(s, d, true);
    case Statement::kSay: return RunSay(s, d);
    case Statement::kClearTo: return RunClearTo(s, d);
    case Statement::kPrompt: return RunPromptStatement(s, d);
    case Statement::kBox: return RunBox(s, d);
    case Statement::kPosition: return RunPosition(s, d);
    case Statement::kMenu: return RunMenuStatement(s, in.menu);
    // SET COLOR TO without a number goes back to the colour that the Interpreter's constructor
    // took from the services.
    case Statement::kColourToStart: return SetStandardColour(s, in.start_colour);
    case Statement::kColour: return SetStandardColour(s, colour);
    case Statement::kEnhancedColour: return SetEnhancedColour(s, colour);
    case Statement::kCursorOff: return SetCursorShown(s, false);
    case Statement::kCursorOn: return SetCursorShown(s, true);
    case Statement::kOutputBios: return SetOutput(s, OutputPath::kBios);
    case Statement::kOutputDos: return SetOutput(s, OutputPath::kDos);
    case Statement::kOutputDirect: return SetOutput(s, OutputPath::kDirect);
    case Statement::kTimeout: return SetTimeout(in.menu, d.setting);
    case Statement::kDefault: return SetDefault(in.menu, d.setting);
    case Statement::kQuit: return Outcome{0};
    case Statement::kClearScreen: ClearScreen(s); return Outcome{};
    case Statement::kComment:
    case Statement::kBlank: return Outcome{};
    case Statement::kUnknownSetting:
    case Statement::kSyntaxError: return ReportSyntaxError(s, in.reader.line_number());
  }
  return Outcome{};
}

int RunStatements(Interpreter& in) {
  std::string_view raw;
  while (!in.reader.AtEnd()) {
    // A failed read ends the loop as the end of the script does, with exit code 0.
    if (!in.reader.ReadLine(raw)) break;
    Normalise(raw, in.line);
    if (Outcome outcome = RunLine(in); outcome.Ends()) return outcome.exit_code;
  }
  return 0;
}

Outcome ReportSyntaxError(Services& s, uint64_t line_number) {
  WriteText(s, "\x07");
  NewLine(s);
  WriteText(s, " Qlix syntax error at line:");
  WriteBlank(s);
  WriteNumber(s, line_number, 3);
  // Waits until a key is pressed; which one does not matter, but a continue
  // after a stop is none.
  while (ReadKey(s) == key::kContinued) {
  }
  // Lets the loop go on with the next line: a syntax error does not end the run.
  return Outcome{};
}

}  // namespace qlix
