#include "interpreter/interpreter.h"
#include "interpreter/operands.h"
#include "services/screen_services.h"

namespace qlix {

// Every test looks at the upper-cased line, so settings may be written in any case.
void RunSetStatement(Interpreter& in) {
  Services& s = in.services;
  Line upper;
  UpperCase(in.line.text.view(), upper);
  std::string_view line = upper.view();
  if (TextEqual(line, "SET COLOR TO")) {
    s.standard_colour = in.start_colour;
  } else if (Contains("SET COLOR TO", line)) {
    s.standard_colour = static_cast<uint8_t>(SettingOperand(line));
  } else if (Contains("SET ICOLOR TO", line)) {
    s.enhanced_colour = static_cast<uint8_t>(SettingOperand(line));
  } else if (TextEqual(line, "SET CURSOR OFF")) {
    HideCursor(s);
  } else if (TextEqual(line, "SET CURSOR ON")) {
    ShowCursor(s);
  } else if (TextEqual(line, "SET SCREENIO TO BIOS")) {
    SelectOutputPath(s, OutputPath::kBios);
  } else if (TextEqual(line, "SET SCREENIO TO DOS")) {
    SelectOutputPath(s, OutputPath::kDos);
  } else if (TextEqual(line, "SET SCREENIO TO DIRECT")) {
    SelectOutputPath(s, OutputPath::kDirect);
  } else {
    ReportSyntaxError(in);
  }
}

}  // namespace qlix
