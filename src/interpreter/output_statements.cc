#include "interpreter/interpreter.h"
#include "interpreter/operands.h"
#include "menu/menu.h"
#include "services/screen_services.h"

namespace qlix {
namespace {

void RunSay(Services& s, std::string_view line) {
  CoordinatePair at = FirstCoordinatePair(line);
  DelimitedText text;
  ReadDelimitedText(line, text);
  MoveCursor(s, at.row, at.column);
  WriteText(s, text.view());
}

void RunClearTo(Services& s, std::string_view line) {
  Line upper;
  UpperCase(line, upper);
  CoordinatePair from = FirstCoordinatePair(upper.view());
  CoordinatePair to = SecondCoordinatePair(upper.view());
  ClearRegion(s, from.row, from.column, to.row, to.column);
}

void RunBox(Services& s, std::string_view line) {
  Line upper;
  UpperCase(line, upper);
  CoordinatePair from = FirstCoordinatePair(upper.view());
  CoordinatePair to = SecondCoordinatePair(upper.view());
  DrawBox(s, from.row, from.column, to.row, to.column, Contains("DOUBLE", upper.view()));
}

void RunPosition(Services& s, std::string_view line) {
  CoordinatePair at = FirstCoordinatePair(line);
  MoveCursor(s, at.row, at.column);
}

}  // namespace

void RunTextStatement(Interpreter& in, bool new_line_first) {
  DelimitedText text;
  ReadDelimitedText(in.line.text.view(), text);
  if (new_line_first) NewLine(in.services);
  WriteText(in.services, text.view());
}

// The words are looked for in the line as written, so they must be capitals;
// the order of the tests lets a SAY or PROMPT text contain "TO".
void RunPositionedStatement(Interpreter& in) {
  Services& s = in.services;
  std::string_view line = in.line.text.view();
  if (Contains("??", line) || Contains("SAY ", line)) return RunSay(s, line);
  if (Contains("CLEAR TO", line)) return RunClearTo(s, line);
  if (Contains("PROMPT", line)) return RunPromptStatement(in);
  if (Contains("TO", line)) return RunBox(s, line);
  RunPosition(s, line);
}

}  // namespace qlix
