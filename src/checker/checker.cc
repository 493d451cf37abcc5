#include "checker/checker.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "interpreter/line_decision.h"
#include "script/script_reader.h"
#include "services/prompt_list.h"
#include "vocabulary/code_page.h"
#include "vocabulary/screen.h"

namespace qlix {
namespace {

constexpr std::string_view kSyntaxErrorAtRunTime =
    "(a syntax error at run time: bell, message, waits for a key)";

// A line as it appears in a message: quoted, its characters as UTF-8 glyphs.
std::string Quoted(std::string_view line) {
  std::string out = "'";
  for (char c : line) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(c);
    } else {
      out.append(Cp437ToUtf8(byte));
    }
  }
  return out + "'";
}

// Edit distance, for "did you mean", with a swap of two neighbours as one
// edit (QIUT for QUIT); words are short.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

// The known word closest to `word` in any case, within `most` edits; empty when none is.
template <typename Words>
std::string_view ClosestWord(std::string_view word, const Words& known, std::size_t most = 2) {
  Line upper;
  UpperCase(word, upper);
  std::string_view best;
  std::size_t best_distance = most + 1;
  for (std::string_view candidate : known) {
    std::size_t d = Distance(upper.view(), candidate);
    if (d < best_distance) best = candidate, best_distance = d;
  }
  return best;
}

// Where a number that starts at `i` ends, as the statements read numbers.
std::size_t SkipNumber(std::string_view line, std::size_t i) {
  std::size_t length = 0;
  TextToInteger(line.substr(std::min(i, line.size())), &length);
  return std::min(i, line.size()) + length;
}

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first word of a text, after blanks: letters, or the "??" of a SAY.
std::string_view FirstWord(std::string_view text) {
  text = TrimLeft(text);
  std::size_t n = 0;
  while (n < text.size() && ((text[n] >= 'A' && text[n] <= 'Z') || (text[n] >= 'a' && text[n] <= 'z')))
    ++n;
  return text.substr(0, n);
}

// The part of an @ line after its first coordinate pair "@ r,c".
std::string_view AfterFirstPair(std::string_view line) {
  std::size_t i = SkipNumber(line, 1);
  while (i < line.size() && line[i] == ' ') ++i;
  if (i < line.size() && line[i] == ',') i = SkipNumber(line, i + 1);
  return line.substr(i);
}

// The 1-based position of the first "TO" in any case, as the operands find it
// in the upper-cased line; 0 when there is none.
std::size_t FindTo(std::string_view line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if ((line[i] == 'T' || line[i] == 't') && (line[i + 1] == 'O' || line[i + 1] == 'o')) return i + 1;
  return 0;
}

// The part of a box or CLEAR TO line after its second pair.
std::string_view AfterSecondPair(std::string_view line) {
  std::size_t i = SkipNumber(line, FindTo(line) + 1);
  while (i < line.size() && line[i] == ' ') ++i;
  if (i < line.size() && line[i] == ',') i = SkipNumber(line, i + 1);
  return line.substr(i);
}

// The words a SET line and a line of its own may start with, for "did you mean".
constexpr std::array<std::string_view, 6> kSettingWords = {"COLOR",    "ICOLOR",  "CURSOR",
                                                           "SCREENIO", "DEFAULT", "TIMEOUT"};
// Four letters: one edit or swap, so that a shell's `qlix` or `exit` is no QUIT.
constexpr std::array<std::string_view, 4> kStatementWords = {"CLEA", "QUIT", "MENU", "SET"};

class Checker {
 public:
  Checker(ByteSource& script, const FindingSink& sink) : reader_(script), sink_(sink) {}
  void Run();

 private:
  void Error(std::string text) {
    sink_({reader_.line_number(), Finding::Severity::kError, std::move(text)});
  }
  void Warning(std::string text) {
    sink_({reader_.line_number(), Finding::Severity::kWarning, std::move(text)});
  }
  void Note(std::string text) {
    sink_({reader_.line_number(), Finding::Severity::kNote, std::move(text)});
  }
  void CheckBoxCorners();
  // The number of a SET line as the run reads it, from the upper-cased line;
  // `most` 0 for no upper bound.
  void CheckSettingNumber(std::string_view line, int32_t least, int32_t most);
  void CheckMenu();
  bool FindStartLine();
  // Checks one line that a run reaches; false when the run ends with it.
  bool CheckReachedLine();
  void CheckPositioned(std::string_view line);
  void ReportNoStatement(std::string_view line);
  void CheckText(std::string_view line, std::string_view before_text);
  void CheckPlace(CoordinatePair place);
  void CheckOne(int value, int size, std::string_view what, std::string_view range);
  void CheckPrompt(std::string_view line);
  void CheckRest(uint64_t end_line, std::string_view end_name);

  ScriptReader reader_;
  NormalisedLine line_;
  LineDecision decision_;
  const FindingSink& sink_;
  bool shell_script_ = false;  // the first line starts with #!
  bool run_ends_ = false;      // a run-time error ends the run at this line
  bool menu_reached_ = false;
  int prompt_bytes_ = 0;
  struct PlacedPrompt {
    CoordinatePair at;
    uint64_t line;
    uint8_t initial;  // as the first-letter rule reads it
  };
  std::vector<PlacedPrompt> placed_;
  uint64_t default_line_ = 0;  // the last SET DEFAULT TO, if any
  int32_t default_entry_ = 1;
};

bool Checker::FindStartLine() {
  ScriptReader::StartLine start = reader_.FindStartLine();
  shell_script_ = start.shell_script;
  if (!start.found) return false;
  Line upper;
  UpperCase(TrimLeft(start.text), upper);
  if (!TextEqual(upper.view(), "PROC"))
    Warning(Quoted(TrimLeft(start.text)) + " is taken as the start line: the statements start after it");
  return true;
}

void Checker::Run() {
  if (!FindStartLine()) {
    sink_({1, Finding::Severity::kError,
           "no start line (a line that starts with PROC): nothing would run"});
    return;
  }
  std::string_view raw;
  while (!reader_.AtEnd() && reader_.ReadLine(raw)) {
    if (reader_.line_cut()) Warning("the line is cut at 128 characters");
    Normalise(raw, line_);
    if (!CheckReachedLine()) break;
  }
  // Known only at the end: prompts that no MENU offers.
  if (!menu_reached_ && !run_ends_ && !placed_.empty())
    sink_({placed_.front().line, Finding::Severity::kWarning,
           "no MENU follows this PROMPT and the " + std::to_string(placed_.size() - 1) +
               " after it: they are never offered"});
}

bool Checker::CheckReachedLine() {
  DecideLine(line_, decision_);
  std::string_view line = line_.text.view();
  switch (decision_.statement) {
    case Statement::kSyntaxError: ReportNoStatement(line); return true;
    case Statement::kUnknownSetting: {
      std::string message = Quoted(line) + " names no setting " + std::string(kSyntaxErrorAtRunTime);
      std::string_view known = ClosestWord(FirstWord(line.substr(3)), kSettingWords);
      if (!known.empty()) message += "; did you mean " + std::string(known) + "?";
      Error(message);
      return true;
    }
    case Statement::kTextAtCursor: CheckText(line, "??"); return true;
    case Statement::kTextOnNewLine: CheckText(line, "?"); return true;
    case Statement::kSay:
    case Statement::kClearTo:
    case Statement::kPrompt:
    case Statement::kBox:
    case Statement::kPosition: CheckPositioned(line); return !run_ends_;
    case Statement::kMenu: CheckMenu(); return false;
    case Statement::kDefault:
      default_line_ = reader_.line_number();
      default_entry_ = decision_.setting;
      CheckSettingNumber(line, 0, 0);
      return true;
    case Statement::kColour:
    case Statement::kEnhancedColour: CheckSettingNumber(line, 0, 255); return true;
    case Statement::kTimeout:  // 0 or less turns it off, as meant
      CheckSettingNumber(line, std::numeric_limits<int32_t>::min(), 86400);
      return true;
    case Statement::kQuit: return false;
    default: return true;
  }
}

// A line that is no statement: a comment in another language's form gets
// the hint where comments go; a misspelt keyword its likely word.
void Checker::ReportNoStatement(std::string_view line) {
  constexpr std::string_view kCommentHint = "; comments after the start line begin with * or &&";
  const std::string at_run_time(kSyntaxErrorAtRunTime);
  Line upper;
  UpperCase(FirstWord(line), upper);
  if (shell_script_ && line.substr(0, 1) == "#") {
    Error("a # comment is not a statement " + at_run_time + std::string(kCommentHint));
  } else if (line.substr(0, 2) == "::" || upper.view() == "REM") {
    Error("a " + std::string(line.substr(0, 2) == "::" ? "::" : "REM") + " comment is not a statement " +
          at_run_time + std::string(kCommentHint));
  } else if (std::string_view known = ClosestWord(FirstWord(line), kStatementWords, 1); !known.empty()) {
    Error("not a statement " + at_run_time + "; did you mean " + std::string(known) + "?");
  } else {
    Error("not a statement " + at_run_time);
  }
}

void Checker::CheckText(std::string_view line, std::string_view before_text) {
  std::string_view rest = TrimLeft(line.substr(std::min(line.size(), before_text.size())));
  if (rest.empty()) return;  // no text at all: a plain new line or nothing
  if (rest.size() < 2 || rest.front() != rest.back()) {
    std::string opener(rest.substr(0, 1));
    if (rest.front() == rest.back()) {  // the opening character alone
      Warning("the text has no closing " + opener + ": it reads as " + Quoted(decision_.text.view()));
      return;
    }
    // A comment or a tab after the closing quote: the line's last character
    // is the delimiter, whatever opens the text.
    std::string last = rest.back() == '\t' ? "a tab" : Quoted(rest.substr(rest.size() - 1));
    Warning("the line ends in " + last + ", not in the " + opener + " that opens the text: " + last +
            " became the delimiter and the text reads as " + Quoted(decision_.text.view()));
    return;
  }
  if (!decision_.text.full()) return;  // shorter than a text holds: nothing was cut
  std::size_t first = FindPosition(line.substr(line.size() - 1), line);
  if (line.size() - first - 1 > kDelimitedTextCapacity) Warning("the text is cut at 80 characters");
}

// A place is taken modulo 256; what lies beyond the screen shows nowhere.
// The message is made only for a finding: most lines have none.
void Checker::CheckOne(int value, int size, std::string_view what, std::string_view range) {
  int taken = value & 0xFF;
  if (taken < size && taken == value) return;
  std::string name = std::string(what) + " " + std::to_string(value);
  if (taken >= size)
    Warning(name + " is off the screen (" + std::string(range) + "): nothing shows there");
  else
    Warning(name + " is taken modulo 256, as " + std::to_string(taken));
}

void Checker::CheckPlace(CoordinatePair place) {
  CheckOne(place.row, kScreenRows, "row", "rows 0-24");
  CheckOne(place.column, kScreenColumns, "column", "columns 0-79");
}

void Checker::CheckPositioned(std::string_view line) {
  const LineDecision& d = decision_;
  CheckPlace(d.at);
  switch (d.statement) {
    case Statement::kSay: {
      std::size_t say = FindPosition("SAY ", line), query = FindPosition("??", line);
      std::size_t start = say && (!query || say < query) ? say + 3 : query + 1;
      CheckText(line, line.substr(0, start));
      return;
    }
    case Statement::kPrompt: CheckPrompt(line); return;
    case Statement::kClearTo:
    case Statement::kBox: {
      // The corners only need digits and a comma, which upper-casing leaves
      // alone; the word after them is compared in any case.
      std::string_view after_to = line.substr(FindTo(line) + 1);
      if (!HasDigit(after_to) || FindPosition(",", after_to) == 0) {
        Warning(Quoted(line) + " has no second corner (row,column) after TO: it reads as " +
                std::to_string(d.to.row) + "," + std::to_string(d.to.column));
      } else {
        CheckPlace(d.to);
        if (d.statement == Statement::kBox) CheckBoxCorners();
      }
      std::string_view word = FirstWord(AfterSecondPair(line));
      if (d.statement == Statement::kBox && !d.double_lines && !word.empty()) {
        std::string_view known = ClosestWord(word, std::array<std::string_view, 1>{"DOUBLE"});
        std::string message(1, '\'');
        Line upper;
        UpperCase(word, upper);
        message.append(upper.view()).append("' after the box's corners is ignored");
        if (!known.empty()) message.append("; did you mean DOUBLE?");
        Warning(message);
      }
      return;
    }
    case Statement::kPosition: {
      std::string_view rest = TrimLeft(AfterFirstPair(line));
      if (rest.empty()) return;
      std::string message = Quoted(line) + " is taken as a cursor move";
      std::string_view word = FirstWord(rest);
      std::string_view known =
          word.empty() ? std::string_view() : ClosestWord(word, std::array<std::string_view, 4>{"SAY", "PROMPT", "CLEAR", "TO"});
      if (known == "CLEAR") known = "CLEAR TO";
      if (!known.empty())
        message += "; did you mean " + std::string(known) + "? (words in @ lines are capitals)";
      Warning(message);
      return;
    }
    default: return;
  }
}

void Checker::CheckSettingNumber(std::string_view line, int32_t least, int32_t most) {
  std::string_view operand = TrimLeft(line.substr(std::min<std::size_t>(decision_.setting_start, line.size())));
  if (operand.empty()) return;  // SET COLOR TO alone, or no operand: decided as such
  Line upper;
  UpperCase(operand, upper);
  std::size_t end = 0;
  int32_t value = TextToInteger(upper.view(), &end);
  // The messages are made only for a finding: most lines have none.
  auto written = [&] { return Quoted(operand); };
  if (operand.size() > 1 && operand[0] == '0' && (operand[1] == 'x' || operand[1] == 'X')) {
    Warning(written() + " is hexadecimal, which a SET line never reads (it is upper-cased first): it reads as " +
            std::to_string(value));
  } else if (!HasDigit(upper.view().substr(0, end))) {
    Warning(written() + " holds no number: it reads as 0");
  } else if (!TrimLeft(upper.view().substr(end)).empty()) {
    Warning(written() + " reads as " + std::to_string(value) + ": what follows the number is ignored");
  } else if (value < least || (most > 0 && value > most)) {
    if (most == 255)
      Warning(std::to_string(value) + " is no colour (0-255): it is taken as " + std::to_string(value & 0xFF));
    else
      Warning(std::to_string(value) + " is more than a day: the timeout is " + std::to_string(most) + " seconds");
  }
}

// A box whose second corner lies above or left of the first folds its
// frame; a line drawn backwards draws nothing.
void Checker::CheckBoxCorners() {
  const LineDecision& d = decision_;
  if (d.at.row == d.to.row || d.at.column == d.to.column) {
    if ((d.at.row == d.to.row && d.to.column < d.at.column) ||
        (d.at.row != d.to.row && d.to.row < d.at.row))
      Warning("the line runs backwards: it draws nothing (write the smaller place first)");
  } else if (d.to.row < d.at.row || d.to.column < d.at.column) {
    Warning("the second corner is above or left of the first: the frame is drawn folded");
  }
}

// At MENU: no prompt is a run-time error; a SET DEFAULT TO that names no
// entry of this menu starts it on entry 1.
void Checker::CheckMenu() {
  menu_reached_ = true;
  if (placed_.empty()) Error("MENU without a prompt before it (run-time error 310)");
  int32_t count = static_cast<int32_t>(placed_.size());
  if (default_line_ && !placed_.empty() && (default_entry_ < 1 || default_entry_ > count))
    Warning("SET DEFAULT TO " + std::to_string(default_entry_) + " on line " + std::to_string(default_line_) +
            " names no entry of this menu (it has " + std::to_string(count) + "): it starts on entry 1");
  CheckRest(reader_.line_number(), "MENU");
}

void Checker::CheckPrompt(std::string_view line) {
  const LineDecision& d = decision_;
  CheckText(line, line.substr(0, FindPosition("PROMPT", line) + 5));
  if (!PromptList::Accepts(prompt_bytes_)) {
    Error("more prompts than the prompt area holds (run-time error 271)");
    run_ends_ = true;
    return;
  }
  prompt_bytes_ += PromptList::BytesFor(d.text.size());
  std::string_view text = TrimLeft(d.text.view());
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) Warning("the entry's text is empty or only blanks: an entry nobody can see");
  // The first-letter rule: leading blanks skipped, bit 5 cleared.
  std::size_t blanks = d.text.view().find_first_not_of(' ');
  uint8_t initial = blanks == std::string_view::npos ? 0 : static_cast<uint8_t>(d.text.view()[blanks]) & ~0x20;
  for (const PlacedPrompt& p : placed_)
    if (p.at.row == d.at.row && p.at.column == d.at.column) {
      Warning("a prompt at the same place as the prompt on line " + std::to_string(p.line));
      break;
    }
  for (const PlacedPrompt& p : placed_)
    if (initial > ' ' && p.initial == initial) {
      Note("this entry starts with the same letter as the entry on line " + std::to_string(p.line) +
           ": that letter picks only the first of them");
      break;
    }
  placed_.push_back({d.at, reader_.line_number(), initial});
}

// The lines after the end belong to the caller; a prompt there is never offered.
void Checker::CheckRest(uint64_t end_line, std::string_view end_name) {
  std::string_view raw;
  while (!reader_.AtEnd() && reader_.ReadLine(raw)) {
    Normalise(raw, line_);
    DecideLine(line_, decision_);
    std::string_view line = line_.text.view();
    // "@PROMPT $P$G" is a batch command; a prompt statement has a place.
    bool placed = HasDigit(line.substr(0, std::min<std::size_t>(line.size(), 4)));
    if (decision_.statement == Statement::kPrompt && placed)
      Warning("a PROMPT after the " + std::string(end_name) + " on line " + std::to_string(end_line) +
              " is never offered");
  }
}

}  // namespace

void CheckScript(ByteSource& script, const FindingSink& sink) {
  Checker(script, sink).Run();
  script.Close();  // read only; a failure to close changes no finding
}

}  // namespace qlix
