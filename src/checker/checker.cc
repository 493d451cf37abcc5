#include "checker/checker.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "checker/finding_text.h"
#include "checker/line_scan.h"
#include "checker/number_findings.h"
#include "checker/scratch_screen.h"
#include "checker/spelling.h"
#include "interpreter/interpreter.h"
#include "script/script_reader.h"
#include "services/prompt_list.h"
#include "services/screen_services.h"
#include "vocabulary/code_page.h"
#include "vocabulary/screen.h"

namespace qlix {
namespace {

constexpr std::string_view kSyntaxErrorAtRunTime =
    "(a syntax error at run time: bell, message, waits for a key)";

// Where an @ line's first pair ends: after the column when the comma
// follows the row, else after the row.
std::size_t PairEnd(std::string_view line, const PairExtent& e) {
  return e.comma == SkipBlanks(line, e.row.end) ? e.column.end : e.row.end;
}

// The statement word that an @ line's author wrote after the place, and
// where it stands.
struct WrittenWord {
  std::string_view word;  // "SAY", "??", "PROMPT", or empty for another
  std::size_t at = 0;
};
WrittenWord WordAfterPlace(std::string_view line, const PairExtent& e) {
  std::size_t at = SkipBlanks(line, PairEnd(line, e));
  std::string_view rest = line.substr(at);
  for (std::string_view word : {"SAY", "??", "PROMPT"})
    if (rest.starts_with(word)) return {word, at};
  return {{}, at};
}

// Where the text of a SAY, PROMPT, ?? or ? line is meant to start: after
// the word that names the statement.
std::size_t AfterStatementWord(std::string_view line, Statement statement, const WrittenWord& written) {
  if (!written.word.empty()) return written.at + written.word.size();
  switch (statement) {
    case Statement::kTextAtCursor: return 2;
    case Statement::kTextOnNewLine: return 1;
    case Statement::kPrompt: return FindPosition("PROMPT", line) + 5;
    default: {
      std::size_t say = FindPosition("SAY ", line), query = FindPosition("??", line);
      return say && (!query || say < query) ? say + 2 : query + 1;
    }
  }
}

std::string WhatShows(const struct WriteTrace& trace);

class Checker {
 public:
  Checker(ByteSource& script, const FindingSink& sink) : reader_(script), sink_(sink) {}
  void Run();

 private:
  using Severity = Finding::Severity;
  void Report(Severity severity, uint16_t offset, std::string text) {
    sink_({reader_.line_number(), severity, std::move(text), offset == kNoOffset ? 0 : ColumnOf(offset)});
  }
  void Warning(uint16_t offset, std::string text) { Report(Severity::kWarning, offset, std::move(text)); }
  void Warning(const std::optional<LineFinding>& f) {
    if (f) Warning(f->offset, f->text);
  }
  // The 1-based byte offset in the file's line of a place in the normalised line.
  uint64_t ColumnOf(uint16_t offset) const;
  bool ReadLine();

  bool FindStartLine();
  // Checks one line that a run reaches; false when the run ends with it.
  bool CheckReachedLine();
  void ReportNoStatement(std::string_view line);
  void ReportUnknownSetting(std::string_view line);
  void CheckText(std::string_view line);
  void CheckWrite(const WriteTrace& trace, bool placed_by_line);
  void CheckWrap(const WriteTrace& trace);
  // The first pair of an @ line and, for boxes and CLEAR TO, the second;
  // false when the second pair is missing.
  bool CheckPair(CoordinatePair pair, const PairExtent& extent, bool second);
  // `outcome` says what the run does with a place off the screen; for a
  // write, the trace tells it instead.
  struct PlaceOutcome {
    const WriteTrace* write = nullptr;
    std::string_view otherwise;
  };
  void CheckPlace(CoordinatePair pair, const PairExtent& extent, PlaceOutcome outcome);
  void CheckOne(int value, NumberExtent extent, int size, std::string_view what, std::string_view range,
                PlaceOutcome outcome);
  void CheckPositioned(std::string_view line);
  void CheckSayOrPrompt(std::string_view line);
  void ReportPromptTakenAsOther(std::string_view line);
  void CheckCorners(std::string_view line);
  void CheckCursorMove(std::string_view line);
  void CheckPrompt();
  void CheckBoxCorners();
  void CheckSettingNumber(std::string_view line, int32_t least, int32_t most);
  void CheckMenu();
  void CheckRest(uint64_t end_line, std::string_view end_name);

  ScriptReader reader_;
  std::string_view converted_;  // the line last read, before it is normalised
  std::size_t lead_ = 0;        // the blanks that normalising took off its start
  NormalisedLine line_;
  LineDecision decision_;
  const FindingSink& sink_;
  ScratchScreen scratch_;
  WrittenWord written_;          // of the @ line being checked
  bool shell_script_ = false;    // the first line starts with #!
  bool run_ends_ = false;        // a run-time error ends the run at this line
  bool menu_reached_ = false;
  bool cursor_placed_ = false;   // after CLEA or a placed statement; before, the cursor is the terminal's
  int prompt_bytes_ = 0;
  struct PlacedPrompt {
    CoordinatePair at;
    uint64_t line;
    uint64_t column;
    uint8_t initial;  // as the first-letter rule reads it
  };
  std::vector<PlacedPrompt> placed_;
  uint64_t default_line_ = 0;  // the last SET DEFAULT TO, if any
  int32_t default_entry_ = 1;
};

uint64_t Checker::ColumnOf(uint16_t offset) const {
  std::size_t characters = lead_ + offset;
  std::string_view raw = reader_.raw_line();
  if (raw.data() == converted_.data()) return characters + 1;  // the line was not converted
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < characters && bytes < raw.size(); ++i) {
    char32_t code_point = 0;
    int n = DecodeUtf8(raw.substr(bytes), code_point);
    bytes += n > 0 ? static_cast<std::size_t>(n) : 1;
  }
  return bytes + 1;
}

bool Checker::ReadLine() {
  if (reader_.AtEnd() || !reader_.ReadLine(converted_)) return false;
  lead_ = converted_.size() - TrimLeft(converted_).size();
  Normalise(converted_, line_);
  return true;
}

bool Checker::FindStartLine() {
  ScriptReader::StartLine start = reader_.FindStartLine();
  shell_script_ = start.shell_script;
  if (!start.found) return false;
  converted_ = start.text;
  lead_ = 0;
  Line upper;
  UpperCase(TrimLeft(start.text), upper);
  if (!TextEqual(upper.view(), "PROC"))
    Warning(static_cast<uint16_t>(start.text.size() - TrimLeft(start.text).size()),
            Quoted(TrimLeft(start.text)) + " is taken as the start line: the statements start after it");
  return true;
}

void Checker::Run() {
  if (!FindStartLine()) {
    sink_({1, Severity::kError, "no start line (a line that starts with PROC): nothing would run"});
    return;
  }
  while (ReadLine()) {
    if (reader_.line_cut())
      Warning(static_cast<uint16_t>(kLineCapacity - std::min(lead_, kLineCapacity)),
              "the line is cut at 128 characters");
    if (!CheckReachedLine()) break;
  }
  // Known only at the end: prompts that no MENU offers.
  if (!menu_reached_ && !run_ends_ && !placed_.empty())
    sink_({placed_.front().line, Severity::kWarning,
           "no MENU follows this PROMPT and the " + std::to_string(placed_.size() - 1) +
               " after it: they are never offered",
           placed_.front().column});
}

bool Checker::CheckReachedLine() {
  DecideLine(line_, decision_);
  std::string_view line = line_.text.view();
  Services& scratch = scratch_.services();
  switch (decision_.statement) {
    case Statement::kSyntaxError:
    case Statement::kUnknownSetting:
      if (decision_.statement == Statement::kSyntaxError) ReportNoStatement(line);
      else ReportUnknownSetting(line);
      ReportSyntaxError(scratch, reader_.line_number());  // its message moves the cursor
      return true;
    case Statement::kTextOnNewLine: NewLine(scratch); [[fallthrough]];
    case Statement::kTextAtCursor:
      written_ = {};
      CheckText(line);
      CheckWrite(scratch_.Write(decision_.text.view()), false);
      return true;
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
    case Statement::kOutputBios: SetOutput(scratch, OutputPath::kBios); return true;
    case Statement::kOutputDos: SetOutput(scratch, OutputPath::kDos); return true;
    case Statement::kOutputDirect: SetOutput(scratch, OutputPath::kDirect); return true;
    case Statement::kClearScreen:
      ClearScreen(scratch);
      cursor_placed_ = true;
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
  std::string message = "not a statement " + at_run_time;
  if (shell_script_ && line.substr(0, 1) == "#") {
    message = "a # comment is not a statement " + at_run_time + std::string(kCommentHint);
  } else if (line.substr(0, 2) == "::" || upper.view() == "REM") {
    message = "a " + std::string(line.substr(0, 2) == "::" ? "::" : "REM") + " comment is not a statement " +
              at_run_time + std::string(kCommentHint);
  } else if (std::string_view known = ClosestWord(FirstWord(line), {"CLEA", "QUIT", "MENU", "SET"}, 1);
             !known.empty()) {
    // One edit or swap, so that a shell's `qlix` or `exit` is no QUIT.
    message += "; did you mean " + std::string(known) + "?";
  }
  Report(Severity::kError, 0, message);
}

void Checker::ReportUnknownSetting(std::string_view line) {
  std::string message = Quoted(line) + " names no setting " + std::string(kSyntaxErrorAtRunTime);
  std::string_view word = FirstWord(line.substr(3));
  std::string_view known = ClosestWord(word, {"COLOR", "ICOLOR", "CURSOR", "SCREENIO", "DEFAULT", "TIMEOUT"});
  if (!known.empty()) message += "; did you mean " + std::string(known) + "?";
  Report(Severity::kError, word.empty() ? 0 : static_cast<uint16_t>(word.data() - line.data()), message);
}

// The text as the run reads it: between the first occurrence of the line's
// last character and the end.
void Checker::CheckText(std::string_view line) {
  const TextExtent& text = decision_.text_extent;
  std::size_t from = std::min(line.size(), AfterStatementWord(line, decision_.statement, written_));
  std::size_t opener = SkipBlanks(line, from);
  if (opener == line.size()) return;  // no text at all: a plain new line or nothing
  auto at = static_cast<uint16_t>(opener);
  auto reads_as = [&] { return Quoted(decision_.text.view()); };
  char last = line.back();
  // A text left open that goes on past a && lost its end to the comment.
  std::size_t comment = line[opener] != last ? FindPosition("&&", converted_) : 0;
  if (comment > lead_ + opener + 1) {
    std::string_view after = TrimRight(converted_.substr(comment + 1));
    if (!after.empty() && after.back() == line[opener])
      return Warning(static_cast<uint16_t>(comment - 1 - lead_),
                     "'&&' starts a comment even inside a text: the line ends before it and the text reads as " +
                         reads_as());
  }
  if (opener + 1 == line.size()) {
    Warning(at, "the text has no closing " + std::string(1, line[opener]) + ": it reads as " + reads_as());
  } else if (line[opener] != last) {
    // A comment or a tab after the closing quote: the line's last character
    // is the delimiter, whatever opens the text.
    std::string name = CharacterName(last);
    Warning(static_cast<uint16_t>(line.size() - 1),
            "the line ends in " + name + ", not in the " + std::string(1, line[opener]) +
                " that opens the text: " + name + " became the delimiter and the text reads as " + reads_as());
  } else if (text.delimiter < opener) {
    Warning(text.delimiter, "the delimiter " + CharacterName(last) +
                                " (the line's last character) first stands before the text: the text reads as " +
                                reads_as());
  } else if (text.cut) {
    Warning(static_cast<uint16_t>(text.start + kDelimitedTextCapacity), "the text is cut at 80 characters");
  }
}

std::string WhatShows(const WriteTrace& trace) {
  if (trace.first_shown < 0) return "nothing of the text shows";
  std::string lost = trace.lost == 1 ? "its first character is lost"
                                     : "its first " + std::to_string(trace.lost) + " characters are lost";
  return lost + " and the rest shows from row " + std::to_string(trace.first_place.row) + ", column " +
         std::to_string(trace.first_place.column);
}

// A write from a place that the line names was judged with that place; one
// at the cursor is judged where the cursor is known.
void Checker::CheckWrite(const WriteTrace& trace, bool placed_by_line) {
  if (trace.StartsOnScreen()) {
    CheckWrap(trace);
  } else if (!placed_by_line && cursor_placed_) {
    Warning(decision_.text_extent.start, "the cursor is off the screen (row " + std::to_string(trace.start.row) +
                                             ", column " + std::to_string(trace.start.column) + "): " +
                                             WhatShows(trace));
  }
}

void Checker::CheckWrap(const WriteTrace& trace) {
  if (!cursor_placed_ || (trace.wrapped < 0 && trace.scrolls == 0)) return;
  std::string_view text = decision_.text.view();
  std::string rows = trace.scrolls == 1 ? "a row" : std::to_string(trace.scrolls) + " rows";
  if (trace.wrapped >= 0) {
    std::string from = "from " + CharacterName(text[static_cast<std::size_t>(trace.wrapped)]) +
                       " on it goes on at row " + std::to_string(trace.wrap_place.row) + ", column " +
                       std::to_string(trace.wrap_place.column);
    auto at = static_cast<uint16_t>(decision_.text_extent.start + trace.wrapped);
    if (trace.scrolls == 0)
      Warning(at, "the text runs past column 79: " + from);
    else
      Warning(at, "the text runs past column 79 of row 24: the screen scrolls up " + rows + " and " + from);
  } else if (trace.scrolls > 0) {
    Warning(static_cast<uint16_t>(decision_.text_extent.start + trace.length - 1),
            "the text fills the last cell of row 24: the screen scrolls up " + rows);
  }
}

bool Checker::CheckPair(CoordinatePair pair, const PairExtent& e, bool second) {
  std::string_view line = line_.text.view();
  // The usual pair: plain numbers with the comma right after the row.
  if (e.comma == e.row.end && PlainDecimal(line, e.row) && PlainDecimal(line, e.column) &&
      (e.column.end == line.size() || line[e.column.end] == ' ' || line[e.column.end] == ','))
    return true;
  NumberReading row{line, second || decision_.statement == Statement::kClearTo ||
                              decision_.statement == Statement::kBox, "row"};
  NumberReading column = row;
  column.name = "column";
  if (second && !HasDigit(line.substr(e.row.start))) {
    Warning(static_cast<uint16_t>(e.row.start - 2), Quoted(line) + " has no second corner (row,column) after TO: it reads as " +
                                std::to_string(pair.row) + "," + std::to_string(pair.column));
    return false;
  }
  if (auto f = CheckNumber(row, e.row, pair.row)) return Warning(f), true;
  // A '.', ';' or ':' after the row stands where the comma belongs: told below.
  bool separator_follows = e.row.end < line.size() && std::string_view(".;:").find(line[e.row.end]) != std::string_view::npos;
  if (auto f = CheckAfterCoordinate(row, e.row, pair.row); f && !separator_follows) return Warning(f), true;
  std::size_t next = SkipBlanks(line, e.row.end);
  if (e.comma == next) {
    if (auto f = CheckNumber(column, e.column, pair.column)) return Warning(f), true;
    Warning(CheckAfterCoordinate(column, e.column, pair.column));
    return true;
  }
  std::string reads = ": the column reads as " + std::to_string(pair.column);
  char c = next < line.size() ? line[next] : '\0';
  auto at = static_cast<uint16_t>(next < line.size() ? next : e.row.end);
  if (c == '.' || c == ';' || c == ':') {
    Warning(at, CharacterName(c) + " after the row is no comma" + reads);
  } else if (c >= '0' && c <= '9') {
    Warning(at, "the row and the column are not separated by a comma" + reads);
  } else if (!second) {
    Warning(at, "no comma after the row" + reads);
  } else {
    Warning(static_cast<uint16_t>(e.row.start - 2), Quoted(line) + " has no second corner (row,column) after TO: it reads as " +
                                std::to_string(pair.row) + "," + std::to_string(pair.column));
    return false;
  }
  return true;
}

// A place is taken modulo 256; the outcome says what the run does with one
// that lies off the screen. Most lines have no finding: the message is made
// only for one.
void Checker::CheckOne(int value, NumberExtent extent, int size, std::string_view what, std::string_view range,
                       PlaceOutcome outcome) {
  int taken = value & 0xFF;
  if (taken < size && taken == value) return;
  std::string_view line = line_.text.view();
  auto at = static_cast<uint16_t>(SkipBlanks(line, extent.start, false));
  std::string name = std::string(what) + " " + std::to_string(value);
  if (taken >= size)
    Warning(at, name + " is off the screen (" + std::string(range) + "): " +
                    (outcome.write ? WhatShows(*outcome.write) : std::string(outcome.otherwise)));
  else
    Warning(at, name + " is taken modulo 256, as " + std::to_string(taken));
}

void Checker::CheckPlace(CoordinatePair pair, const PairExtent& e, PlaceOutcome outcome) {
  if (Screen::OnScreen(pair.row, pair.column)) return;
  CheckOne(pair.row, e.row, kScreenRows, "row", "rows 0-24", outcome);
  CheckOne(pair.column, e.comma == kNoOffset ? e.row : e.column, kScreenColumns, "column", "columns 0-79", outcome);
}

void Checker::CheckPositioned(std::string_view line) {
  const LineDecision& d = decision_;
  CheckPair(d.at, d.at_extent, false);
  written_ = WordAfterPlace(line, d.at_extent);
  if (written_.word == "PROMPT" && d.statement != Statement::kPrompt) return ReportPromptTakenAsOther(line);
  switch (d.statement) {
    case Statement::kSay:
    case Statement::kPrompt: CheckSayOrPrompt(line); return;
    case Statement::kClearTo:
    case Statement::kBox: CheckCorners(line); return;
    case Statement::kPosition: CheckCursorMove(line); return;
    default: return;
  }
}

// The words are looked for anywhere in the line, before PROMPT: a prompt
// whose text holds one of them is another statement.
void Checker::ReportPromptTakenAsOther(std::string_view line) {
  const LineDecision& d = decision_;
  std::string_view found = d.statement == Statement::kClearTo ? "CLEAR TO" : "SAY ";
  std::size_t at = FindPosition(found, line), query = FindPosition("??", line);
  if (d.statement == Statement::kSay && (!at || (query && query < at))) found = "??", at = query;
  std::string taken = d.statement == Statement::kSay ? "SAY: it shows the text but makes no menu entry"
                                                      : "CLEAR TO: it clears a region and makes no menu entry";
  Warning(static_cast<uint16_t>(at - 1), "the line holds " + Quoted(TrimRight(found)) +
                                             ", so it is taken as a " + taken);
  if (d.statement == Statement::kSay) {  // the text is written all the same
    MoveCursor(scratch_.services(), d.at.row, d.at.column);
    scratch_.Write(d.text.view());
  }
  cursor_placed_ = cursor_placed_ || d.statement == Statement::kSay;
}

void Checker::CheckSayOrPrompt(std::string_view line) {
  const LineDecision& d = decision_;
  Services& scratch = scratch_.services();
  MoveCursor(scratch, d.at.row, d.at.column);
  cursor_placed_ = true;
  WriteTrace trace = scratch_.Write(d.text.view());
  CheckPlace(d.at, d.at_extent, {&trace, {}});
  CheckText(line);
  if (d.statement == Statement::kPrompt) CheckPrompt();
  if (!run_ends_) CheckWrite(trace, true);
}

void Checker::CheckCorners(std::string_view line) {
  const LineDecision& d = decision_;
  bool box = d.statement == Statement::kBox;
  PlaceOutcome outcome{nullptr, box ? "only what lies on the screen is drawn" : "only what lies on the screen is cleared"};
  CheckPlace(d.at, d.at_extent, outcome);
  if (!CheckPair(d.to, d.to_extent, true)) return;
  CheckPlace(d.to, d.to_extent, outcome);
  if (!box) return;
  CheckBoxCorners();
  if (d.double_lines) return;
  const PairExtent& e = d.to_extent;
  std::size_t end = e.comma == kNoOffset ? e.row.end : e.column.end;
  std::string_view word = FirstWord(line.substr(end));
  if (word.empty()) return;
  Line upper;
  UpperCase(word, upper);
  std::string message = "'" + std::string(upper.view()) + "' after the box's corners is ignored";
  if (!ClosestWord(word, {"DOUBLE"}).empty()) message += "; did you mean DOUBLE?";
  Warning(static_cast<uint16_t>(word.data() - line.data()), message);
}

// An @ line with more than a place after it is none of the placed statements.
void Checker::CheckCursorMove(std::string_view line) {
  const LineDecision& d = decision_;
  MoveCursor(scratch_.services(), d.at.row, d.at.column);
  cursor_placed_ = true;
  CheckPlace(d.at, d.at_extent, {nullptr, "what is written next starts off the screen"});
  const PairExtent& e = d.at_extent;
  std::size_t end = e.comma == kNoOffset ? e.row.end : e.column.end;
  std::string_view rest = TrimLeft(line.substr(std::min(end, line.size())));
  if (rest.starts_with(',')) rest = TrimLeft(rest.substr(1));  // "@ r,c," is a cursor move too
  if (rest.empty()) return;
  std::string message = Quoted(line) + " is taken as a cursor move";
  std::string_view word = FirstWord(rest);
  std::string_view known = word.empty() ? std::string_view() : ClosestWord(word, {"SAY", "PROMPT", "CLEAR", "TO"});
  if (known == "CLEAR") known = "CLEAR TO";
  if (!known.empty()) message += "; did you mean " + std::string(known) + "? (words in @ lines are capitals)";
  Warning(static_cast<uint16_t>(rest.data() - line.data()), message);
}

void Checker::CheckSettingNumber(std::string_view line, int32_t least, int32_t most) {
  const NumberExtent& extent = decision_.setting_extent;
  int32_t value = decision_.setting;
  std::string_view operand = TrimLeft(line.substr(std::min<std::size_t>(extent.start, line.size())));
  if (operand.empty()) return;  // SET COLOR TO alone, or no operand: decided as such
  if (auto f = CheckNumber({line, true, ""}, extent, value)) return Warning(f);
  if (auto f = CheckAfterSetting(line, extent, value)) return Warning(f);
  auto at = static_cast<uint16_t>(operand.data() - line.data());
  if (value >= least && (most == 0 || value <= most)) return;
  if (most == 255)
    Warning(at, std::to_string(value) + " is no colour (0-255): it is taken as " + std::to_string(value & 0xFF));
  else
    Warning(at, std::to_string(value) + " is more than a day: the timeout is " + std::to_string(most) + " seconds");
}

// A box whose second corner lies above or left of the first folds its
// frame; a line drawn backwards draws nothing.
void Checker::CheckBoxCorners() {
  const LineDecision& d = decision_;
  auto at = static_cast<uint16_t>(d.to_extent.row.start - 2);  // the TO
  if (d.at.row == d.to.row || d.at.column == d.to.column) {
    if ((d.at.row == d.to.row && d.to.column < d.at.column) || (d.at.row != d.to.row && d.to.row < d.at.row))
      Warning(at, "the line runs backwards: it draws nothing (write the smaller place first)");
  } else if (d.to.row < d.at.row || d.to.column < d.at.column) {
    Warning(at, "the second corner is above or left of the first: the frame is drawn folded");
  }
}

void Checker::CheckPrompt() {
  const LineDecision& d = decision_;
  if (!PromptList::Accepts(prompt_bytes_)) {
    Report(Severity::kError, 0, "more prompts than the prompt area holds (run-time error 271)");
    run_ends_ = true;
    return;
  }
  prompt_bytes_ += PromptList::BytesFor(d.text.size());
  std::string_view text = TrimLeft(d.text.view());
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty())
    Warning(d.text_extent.delimiter, "the entry's text is empty or only blanks: an entry nobody can see");
  // The first-letter rule: leading blanks skipped, bit 5 cleared.
  std::size_t blanks = d.text.view().find_first_not_of(' ');
  uint8_t initial = blanks == std::string_view::npos ? 0 : static_cast<uint8_t>(d.text.view()[blanks]) & ~0x20;
  for (const PlacedPrompt& p : placed_)
    if (p.at.row == d.at.row && p.at.column == d.at.column) {
      Warning(0, "a prompt at the same place as the prompt on line " + std::to_string(p.line));
      break;
    }
  for (const PlacedPrompt& p : placed_)
    if (initial > ' ' && p.initial == initial) {
      Report(Severity::kNote, static_cast<uint16_t>(d.text_extent.start + blanks),
             "this entry starts with the same letter as the entry on line " + std::to_string(p.line) +
                 ": that letter picks only the first of them");
      break;
    }
  placed_.push_back({d.at, reader_.line_number(), ColumnOf(0), initial});
}

// At MENU: no prompt is a run-time error; a SET DEFAULT TO that names no
// entry of this menu starts it on entry 1.
void Checker::CheckMenu() {
  menu_reached_ = true;
  if (placed_.empty()) Report(Severity::kError, 0, "MENU without a prompt before it (run-time error 310)");
  auto count = static_cast<int32_t>(placed_.size());
  if (default_line_ && !placed_.empty() && (default_entry_ < 1 || default_entry_ > count))
    Warning(0, "SET DEFAULT TO " + std::to_string(default_entry_) + " on line " + std::to_string(default_line_) +
                   " names no entry of this menu (it has " + std::to_string(count) + "): it starts on entry 1");
  CheckRest(reader_.line_number(), "MENU");
}

// The lines after the end belong to the caller; a prompt there is never offered.
void Checker::CheckRest(uint64_t end_line, std::string_view end_name) {
  while (ReadLine()) {
    DecideLine(line_, decision_);
    std::string_view line = line_.text.view();
    // "@PROMPT $P$G" is a batch command; a prompt statement has a place.
    bool placed = HasDigit(line.substr(0, std::min<std::size_t>(line.size(), 4)));
    if (decision_.statement == Statement::kPrompt && placed)
      Warning(0, "a PROMPT after the " + std::string(end_name) + " on line " + std::to_string(end_line) +
                     " is never offered");
  }
}

}  // namespace

void CheckScript(ByteSource& script, const FindingSink& sink) {
  Checker(script, sink).Run();
  script.Close();  // read only; a failure to close changes no finding
}

}  // namespace qlix
