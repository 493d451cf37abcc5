/*
 * Runs the statements that write text, clear a region, draw a box or move the cursor; all of them
 * return an Outcome that lets the run go on.
 */
#include "interpreter/interpreter.h"
#include "services/screen_services.h"

namespace qlix {

Outcome RunTextStatement(Services& s, const LineDecision& d, bool new_line_first) {
  if (new_line_first) NewLine(s);
  WriteText(s, d.text.view());
  return Outcome{};
}

Outcome RunSay(Services& s, const LineDecision& d) {
  // Sets where the text starts, since WriteText is given no place.
  MoveCursor(s, d.at.row, d.at.column);
  WriteText(s, d.text.view());
  return Outcome{};
}

Outcome RunClearTo(Services& s, const LineDecision& d) {
  ClearRegion(s, d.at.row, d.at.column, d.to.row, d.to.column);
  return Outcome{};
}

Outcome RunBox(Services& s, const LineDecision& d) {
  DrawBox(s, d.at.row, d.at.column, d.to.row, d.to.column, d.double_lines);
  return Outcome{};
}

Outcome RunPosition(Services& s, const LineDecision& d) {
  MoveCursor(s, d.at.row, d.at.column);
  return Outcome{};
}

}  // namespace qlix
