#include "interpreter/interpreter.h"
#include "services/screen_services.h"

namespace qlix {

Outcome RunTextStatement(Interpreter& in, bool new_line_first) {
  if (new_line_first) NewLine(in.services);
  WriteText(in.services, in.decision.text.view());
  return Outcome{};
}

Outcome RunSay(Interpreter& in) {
  const LineDecision& d = in.decision;
  MoveCursor(in.services, d.at.row, d.at.column);
  WriteText(in.services, d.text.view());
  return Outcome{};
}

Outcome RunClearTo(Interpreter& in) {
  const LineDecision& d = in.decision;
  ClearRegion(in.services, d.at.row, d.at.column, d.to.row, d.to.column);
  return Outcome{};
}

Outcome RunBox(Interpreter& in) {
  const LineDecision& d = in.decision;
  DrawBox(in.services, d.at.row, d.at.column, d.to.row, d.to.column, d.double_lines);
  return Outcome{};
}

Outcome RunPosition(Interpreter& in) {
  MoveCursor(in.services, in.decision.at.row, in.decision.at.column);
  return Outcome{};
}

}  // namespace qlix
