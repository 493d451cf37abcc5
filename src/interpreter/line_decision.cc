#include "interpreter/line_decision.h"

namespace qlix {
namespace {

// The keyword field, and its first one and two characters, each with its
// trailing blanks removed, as text equality compares them. The field never
// starts with a blank: the line's leading blanks are gone.
struct KeywordParts {
  explicit KeywordParts(std::string_view keyword)
      : one(LeftPart(keyword, 1)),
        two(TrimTrailingBlanks(LeftPart(keyword, 2))),
        all(TrimTrailingBlanks(keyword)) {}
  std::string_view one, two, all;
};

Statement WithText(std::string_view line, Statement statement, LineDecision& d) {
  ReadDelimitedText(line, d.text, &d.text_extent);
  return statement;
}

Statement WithPlaceAndText(std::string_view line, Statement statement, LineDecision& d) {
  d.at = FirstCoordinatePair(line, &d.at_extent);
  ReadDelimitedText(line, d.text, &d.text_extent);
  return statement;
}

// Both pairs come from the upper-cased line.
Statement WithBothPairs(std::string_view line, Statement statement, LineDecision& d) {
  Line upper;
  UpperCase(line, upper);
  d.at = FirstCoordinatePair(upper.view(), &d.at_extent);
  d.to = SecondCoordinatePair(upper.view(), &d.to_extent,
                              statement == Statement::kList ? "LIST" : "TO");
  d.double_lines = statement == Statement::kBox && Contains("DOUBLE", upper.view());
  return statement;
}

// The words are looked for in the line as written, so they must be capitals;
// the order of the tests lets a SAY or PROMPT text contain "TO".
// (COUNTDOWN, MESSAGE and LIST made a cursor move or a box before they
// existed: only lines that hold one of them in capitals read otherwise now.)
Statement DecidePositioned(std::string_view line, LineDecision& d) {
  if (Contains("??", line)) return WithPlaceAndText(line, Statement::kSay, d);
  for (const PositionedWord& w : kPositionedWords)
    if (Contains(w.word, line))
      return w.takes_text ? WithPlaceAndText(line, w.statement, d)
                          : WithBothPairs(line, w.statement, d);
  d.at = FirstCoordinatePair(line, &d.at_extent);
  return Statement::kPosition;
}

Statement WithSetting(std::string_view upper_line, Statement statement, LineDecision& d) {
  d.setting = SettingOperand(upper_line, &d.setting_extent);
  return statement;
}

// Every test looks at the upper-cased line, so settings may be written in any case.
Statement DecideSet(std::string_view text, LineDecision& d) {
  Line upper;
  UpperCase(text, upper);
  std::string_view line = upper.view();
  if (SameBeforeTrailingBlanks(line, "SET COLOR TO")) return Statement::kColourToStart;
  if (Contains("SET COLOR TO", line)) return WithSetting(line, Statement::kColour, d);
  if (Contains("SET ICOLOR TO", line)) return WithSetting(line, Statement::kEnhancedColour, d);
  if (SameBeforeTrailingBlanks(line, "SET CURSOR OFF")) return Statement::kCursorOff;
  if (SameBeforeTrailingBlanks(line, "SET CURSOR ON")) return Statement::kCursorOn;
  if (SameBeforeTrailingBlanks(line, "SET SCREENIO TO BIOS")) return Statement::kOutputBios;
  if (SameBeforeTrailingBlanks(line, "SET SCREENIO TO DOS")) return Statement::kOutputDos;
  if (SameBeforeTrailingBlanks(line, "SET SCREENIO TO DIRECT")) return Statement::kOutputDirect;
  // Settings that were syntax errors before they existed, so no working
  // script holds them.
  if (Contains("SET TIMEOUT TO", line)) return WithSetting(line, Statement::kTimeout, d);
  if (Contains("SET DEFAULT TO", line)) return WithSetting(line, Statement::kDefault, d);
  return Statement::kUnknownSetting;
}

Statement Decide(const NormalisedLine& normalised, LineDecision& d) {
  KeywordParts keyword(normalised.keyword.view());
  std::string_view line = normalised.text.view();
  if (keyword.two == "??") return WithText(line, Statement::kTextAtCursor, d);
  if (keyword.one == "?") return WithText(line, Statement::kTextOnNewLine, d);
  if (keyword.one == "@") return DecidePositioned(line, d);
  if (keyword.all == "MENU") return Statement::kMenu;
  if (keyword.all == "SET") return DecideSet(line, d);  // "SET " or a line of just SET
  if (keyword.all == "QUIT" || keyword.all == ":END") return Statement::kQuit;
  if (keyword.all == "CLEA") return Statement::kClearScreen;
  if (keyword.one == "*") return Statement::kComment;
  if (keyword.all.empty()) return Statement::kBlank;
  return Statement::kSyntaxError;
}

}  // namespace

void DecideLine(const NormalisedLine& line, LineDecision& out) {
  out.statement = Decide(line, out);
}

}  // namespace qlix
