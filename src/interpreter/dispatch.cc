#include "interpreter/interpreter.h"
#include "vocabulary/key_codes.h"
#include "services/keyboard.h"
#include "services/screen_services.h"

namespace qlix {

Outcome RunLine(Interpreter& in) {
  DecideLine(in.line, in.decision);
  switch (in.decision.statement) {
    case Statement::kTextAtCursor: return RunTextStatement(in, false);
    case Statement::kTextOnNewLine: return RunTextStatement(in, true);
    case Statement::kSay: return RunSay(in);
    case Statement::kClearTo: return RunClearTo(in);
    case Statement::kPrompt: return RunPromptStatement(in);
    case Statement::kBox: return RunBox(in);
    case Statement::kPosition: return RunPosition(in);
    case Statement::kMenu: return RunMenuStatement(in);
    case Statement::kColourToStart:
    case Statement::kColour:
    case Statement::kEnhancedColour:
    case Statement::kCursorOff:
    case Statement::kCursorOn:
    case Statement::kOutputBios:
    case Statement::kOutputDos:
    case Statement::kOutputDirect:
    case Statement::kTimeout:
    case Statement::kDefault: return RunSetStatement(in);
    case Statement::kQuit: return Outcome{0};
    case Statement::kClearScreen: ClearScreen(in.services); return Outcome{};
    case Statement::kComment:
    case Statement::kBlank: return Outcome{};
    case Statement::kUnknownSetting:
    case Statement::kSyntaxError: return ReportSyntaxError(in);
  }
  return Outcome{};
}

int RunStatements(Interpreter& in) {
  std::string_view raw;
  while (!in.reader.AtEnd()) {
    if (!in.reader.ReadLine(raw)) break;
    Normalise(raw, in.line);
    if (Outcome outcome = RunLine(in); outcome.Ends()) return outcome.exit_code;
  }
  return 0;
}

Outcome ReportSyntaxError(Interpreter& in) {
  Services& s = in.services;
  WriteText(s, "\x07");
  NewLine(s);
  WriteText(s, " Qlix syntax error at line:");
  WriteBlank(s);
  WriteNumber(s, in.reader.line_number(), 3);
  // Waits until a key is pressed; which one does not matter, but a continue
  // after a stop is none.
  while (ReadKey(s) == key::kContinued) {
  }
  return Outcome{};
}

}  // namespace qlix
