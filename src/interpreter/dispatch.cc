#include "interpreter/interpreter.h"
#include "menu/menu.h"
#include "services/keyboard.h"
#include "services/screen_services.h"

namespace qlix {
namespace {

// The keyword field, and its first one and two characters, each with its
// trailing blanks removed, as text equality compares them. The field never
// starts with a blank: the line's leading blanks are gone.
struct KeywordParts {
  explicit KeywordParts(std::string_view keyword)
      : one(LeftPart(keyword, 1)), two(TrimRight(LeftPart(keyword, 2))), all(TrimRight(keyword)) {}
  std::string_view one, two, all;
};

Outcome Quit(Interpreter& in) {
  in.reader.Close();
  return Outcome{0};
}

}  // namespace

Outcome RunLine(Interpreter& in) {
  KeywordParts keyword(in.line.keyword.view());
  if (keyword.two == "??") return RunTextStatement(in, false), Outcome{};
  if (keyword.one == "?") return RunTextStatement(in, true), Outcome{};
  if (keyword.one == "@") return RunPositionedStatement(in), Outcome{};
  if (keyword.all == "MENU") return RunMenuStatement(in);
  if (keyword.all == "SET") return RunSetStatement(in), Outcome{};  // "SET " or a line of just SET
  if (keyword.all == "QUIT" || keyword.all == ":END") return Quit(in);
  if (keyword.all == "CLEA") return ClearScreen(in.services), Outcome{};
  if (keyword.one == "*") return Outcome{};   // a comment
  if (keyword.all.empty()) return Outcome{};  // a blank line
  ReportSyntaxError(in);
  return Outcome{};
}

int RunStatements(Interpreter& in) {
  std::string_view raw;
  while (!in.reader.AtEnd()) {
    if (!in.reader.ReadLine(raw)) break;
    Normalise(raw, in.line);
    if (Outcome outcome = RunLine(in); outcome.Ends()) return outcome.exit_code;
  }
  in.reader.Close();
  return 0;
}

void ReportSyntaxError(Interpreter& in) {
  Services& s = in.services;
  WriteText(s, "\x07");
  NewLine(s);
  WriteText(s, " Qlix syntax error at line:");
  WriteBlank(s);
  WriteNumber(s, in.reader.line_number(), 3);
  ReadKey(s);  // waits until a key is pressed; which one does not matter
}

}  // namespace qlix
