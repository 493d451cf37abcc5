#include "interpreter/interpreter.h"
#include "menu/menu.h"
#include "services/keyboard.h"
#include "services/screen_services.h"

namespace qlix {
namespace {

bool Is(std::string_view keyword_part, std::string_view word) { return TextEqual(keyword_part, word); }

Outcome Quit(Interpreter& in) {
  in.reader.Close();
  return 0;
}

}  // namespace

Outcome RunLine(Interpreter& in) {
  std::string_view keyword = in.line.keyword.view();
  if (Is(LeftPart(keyword, 2), "??")) return RunTextStatement(in, false), Outcome{};
  if (Is(LeftPart(keyword, 1), "?")) return RunTextStatement(in, true), Outcome{};
  if (Is(LeftPart(keyword, 1), "@")) return RunPositionedStatement(in), Outcome{};
  if (Is(keyword, "MENU")) return RunMenuStatement(in);
  if (Is(keyword, "SET ")) return RunSetStatement(in), Outcome{};
  if (Is(keyword, "QUIT") || Is(keyword, ":END")) return Quit(in);
  if (Is(keyword, "CLEA")) return ClearScreen(in.services), Outcome{};
  if (Is(LeftPart(keyword, 1), "*")) return Outcome{};  // a comment
  if (Is(keyword, "")) return Outcome{};                // a blank line
  ReportSyntaxError(in);
  return Outcome{};
}

int RunStatements(Interpreter& in) {
  std::string_view raw;
  while (!in.reader.AtEnd()) {
    if (!in.reader.ReadLine(raw)) break;
    ++in.reader.line_counter;
    Normalise(raw, in.line);
    if (Outcome exit = RunLine(in)) return *exit;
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
  WriteNumber(s, static_cast<uint16_t>(in.reader.line_counter), 3);
  ReadKey(s);  // waits until a key is pressed; which one does not matter
}

}  // namespace qlix
