#include "checker/script_checker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "checker/checker.h"
#include "checker/finding_wording.h"
#include "interpreter/interpreter.h"
#include "menu/menu_display.h"
#include "menu/menu_settings.h"
#include "menu/selection_loop.h"
#include "services/list_services.h"
#include "services/prompt_list.h"
#include "services/prompt_services.h"
#include "services/screen_services.h"
#include "vocabulary/code_page.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/screen.h"
#include "vocabulary/text.h"
#include "vocabulary/text_conversion.h"
#include "vocabulary/unicode.h"

namespace qlix {

namespace {

constexpr std::string_view kSyntaxErrorAtRunTime =
    "(a syntax error at run time: bell, message, waits for a key)";

}  // namespace

uint64_t ScriptChecker::ColumnOf(uint16_t offset) const {
  return reader_.RawOffset(lead_ + offset) + 1;
}

bool ScriptChecker::ReadLine() {
  if (reader_.AtEnd() || !reader_.ReadLine(converted_)) return false;
  lead_ = converted_.size() - TrimLeft(converted_).size();
  Normalise(converted_, line_);
  return true;
}

bool ScriptChecker::FindStartLine() {
  // The lines before the start line, as the reader passes over them, tell the host.
  ScriptReader::StartLine start =
      reader_.FindStartLine([&](std::string_view line, uint64_t number) {
        host_.ReadLine(line, number);
        ReadHostComment(line, number);
      });
  shell_script_ = start.shell_script;
  if (!start.found) return false;
  converted_ = start.text;
  lead_ = 0;
  if (host_.host() != Host::kUnknown && !host_.RunEnds() && !host_.InHereDocument())
    Report(FindingCode::kRunsOn, 0,
           host_.host() == Host::kBatch
               ? "the batch file runs on into these lines: put GOTO :EOF (or EXIT /B) before "
                 "PROC"
               : "the shell runs on into these lines: put exit before PROC");
  Line upper;
  UpperCase(TrimLeft(start.text), upper);
  if (!SameBeforeTrailingBlanks(upper.view(), "PROC"))
    Report(FindingCode::kStartLineNotAlone,
           static_cast<uint16_t>(start.text.size() - TrimLeft(start.text).size()),
           Quoted(TrimLeft(start.text)) +
               " is taken as the start line: the statements start after it");
  return true;
}

void ScriptChecker::Run() {
  if (!FindStartLine()) {
    Send(FindingCode::kNoStartLine, 1,
         "no start line (a line that starts with PROC): nothing would run");
    return;
  }
  while (ReadLine()) {
    if (reader_.line_cut())
      Report(FindingCode::kLineCut,
             static_cast<uint16_t>(converted_.size() - std::min(lead_, converted_.size())),
             "the line is cut at 128 characters");
    const uint64_t number = reader_.line_number();
    const bool goes_on = CheckReachedLine();
    if (snapshot_ && (snapshot_->reached || number >= stop_after_)) {
      if (!snapshot_->reached && number == stop_after_) TakeSnapshot(false);
      return;
    }
    if (!goes_on) break;
  }
  if (snapshot_) return;  // the line is none that a run reaches
  // Known only at the end: prompts that no MENU offers.
  if (!menu_reached_ && !run_ends_ && !placed_.empty())
    Send(FindingCode::kNoMenu, placed_.front().line,
         "no MENU follows this PROMPT and the " + std::to_string(placed_.size() - 1) +
             " after it: they are never offered",
         placed_.front().column);
}

void ScriptChecker::TakeSnapshot(bool at_menu) {
  RunState& scratch = scratch_.services();
  snapshot_->reached = true;
  if (at_menu && !placed_.empty()) {
    // The menu as it opens: its first entry highlighted, in view in a list.
    int16_t choice = menu_.FirstChoice(static_cast<int>(placed_.size()));
    scratch.screen.highlight = Highlight{};
    RedrawPrompt(scratch, choice, true);
    BringEntryIntoView(scratch, choice);
    snapshot_->first_entry = scratch.screen.highlight;
  }
  snapshot_->screen = scratch.screen;
  snapshot_->cursor_row = scratch.screen.cursor_row;
  snapshot_->cursor_column = scratch.screen.cursor_column;
}

void ReadScreenAfterLine(ByteSource& script, std::string_view name, uint64_t line,
                         ScreenAfterLine& out, const CodePageTable& code_page) {
  Suppressions suppressions([](const Finding&) {}, false);
  auto checker = std::make_unique<ScriptChecker>(script, name, suppressions, code_page);
  checker->StopAfter(line, out);
  checker->Run();
  script.Close();
}

void ScriptChecker::ReadHostComment(std::string_view line, uint64_t number) {
  std::optional<std::string_view> comment = HostCommentText(line, host_.host());
  if (!comment) return;
  auto column = static_cast<uint64_t>(TrimLeft(line).data() - line.data()) + 1;
  suppressions_.ReadComment(*comment, number, column, Suppressions::Scope::kNextLine);
}

// A comment line's directive waits for the next statement line; a trailing
// comment's applies to its own line.
void ScriptChecker::ReadComments() {
  const uint64_t number = reader_.line_number();
  const Statement statement = decision_.statement;
  if (statement == Statement::kComment) {
    std::string_view text = line_.text.view();
    return suppressions_.ReadComment(text.substr(1), number, ColumnOf(0),
                                     Suppressions::Scope::kNextStatement);
  }
  if (std::size_t comment = FindPosition("&&", converted_); comment != 0) {
    if (statement != Statement::kBlank) suppressions_.StatementLine(number);
    auto offset = static_cast<uint16_t>(comment - 1 - std::min(lead_, comment - 1));
    suppressions_.ReadComment(std::string_view(converted_).substr(comment + 1), number,
                              ColumnOf(offset), Suppressions::Scope::kThisLine);
    return;
  }
  if (statement != Statement::kBlank) suppressions_.StatementLine(number);
}

// Each statement whose effect the check reads (the cursor, the output path,
// the prompts, the menu's settings) is run on the scratch services with the
// interpreter's own function, beside its checks. Boxes and CLEAR TO change
// only cells, which the check never reads: drawing them would cost a tenth
// of a check of a long script and change no finding. MENU is never run (it
// reads keys); the syntax error's report is, since its message moves the
// cursor and the scratch console answers its key wait at once.
bool ScriptChecker::CheckReachedLine() {
  DecideLine(line_, decision_);
  ReadComments();
  std::string_view line = line_.text.view();
  const LineDecision& d = decision_;
  RunState& scratch = scratch_.services();
  auto colour = static_cast<uint8_t>(d.setting);
  switch (d.statement) {
    case Statement::kSyntaxError:
      if (host_.Expands() && line.starts_with('$')) {
        // A line that the shell replaces with lines of its own before Qlix reads them.
        if (!made_at_run_time_)
          Report(FindingCode::kMadeAtRunTime, 0,
                 "this menu is made at run time by the shell: check what it makes with qlix "
                 "--check <(\u2026) or by piping it to qlix --check /dev/stdin");
        made_at_run_time_ = true;
        return true;
      }
      ReportNoStatement(line);
      ReportSyntaxError(scratch, reader_.line_number());  // its message moves the cursor
      return true;
    case Statement::kUnknownSetting:
      ReportUnknownSetting(line);
      ReportSyntaxError(scratch, reader_.line_number());
      return true;
    case Statement::kTextOnNewLine:
      if (scratch.list && scratch.screen.cursor_row == kLastPageRow &&
          scratch.list->Holds(kLastPageRow, scratch.screen.cursor_column))
        Report(FindingCode::kPastThePage, 0,
               "the new line goes past row 255, the list's page's last: it goes on at row 0");
      NewLine(scratch);
      [[fallthrough]];
    case Statement::kTextAtCursor:
      CheckText(line, {});
      CheckTextShown();
      CheckWrite(scratch_.Trace(d.text.view(), [&] { RunTextStatement(scratch, d, false); }),
                 false);
      return true;
    case Statement::kSay:
    case Statement::kClearTo:
    case Statement::kPrompt:
    case Statement::kCountdown:
    case Statement::kMessage:
    case Statement::kList:
    case Statement::kBox:
    case Statement::kPosition: CheckPositioned(line); return !run_ends_;
    case Statement::kMenu: CheckMenu(); return false;
    case Statement::kDefault:
      default_line_ = reader_.line_number();
      SetDefault(menu_, d.setting);
      CheckSettingNumber(line, SettingRange::kAny);
      return true;
    case Statement::kColour:
      CheckSettingNumber(line, SettingRange::kColour);
      if (colour != scratch.standard_colour) invisible_told_ = -1;
      SetStandardColour(scratch, colour);
      return true;
    case Statement::kEnhancedColour:
      CheckSettingNumber(line, SettingRange::kColour);
      SetEnhancedColour(scratch, colour);
      return true;
    case Statement::kTimeout:  // 0 or less turns it off, as meant
      CheckSettingNumber(line, SettingRange::kTimeout);
      SetTimeout(menu_, d.setting);
      return true;
    case Statement::kColourToStart:
      if (start_colour_ != scratch.standard_colour) invisible_told_ = -1;
      SetStandardColour(scratch, start_colour_);
      return true;
    case Statement::kCursorOff: SetCursorShown(scratch, false); return true;
    case Statement::kCursorOn: SetCursorShown(scratch, true); return true;
    case Statement::kOutputBios: SetOutput(scratch, OutputPath::kBios); return true;
    case Statement::kOutputDos: SetOutput(scratch, OutputPath::kDos); return true;
    case Statement::kOutputDirect: SetOutput(scratch, OutputPath::kDirect); return true;
    case Statement::kClearScreen:
      ClearScreen(scratch);
      cursor_placed_ = true;
      return true;
    case Statement::kComment:
    case Statement::kBlank: return true;
    case Statement::kQuit: return false;
  }
  return true;
}

// A line that is no statement: a comment in another language's form gets
// the hint where comments go; a misspelt keyword its likely word.
void ScriptChecker::ReportNoStatement(std::string_view line) {
  constexpr std::string_view kCommentHint = "; comments after the start line begin with * or &&";
  const std::string at_run_time(kSyntaxErrorAtRunTime);
  Line upper;
  UpperCase(FirstWord(line), upper);
  std::string message = "not a statement " + at_run_time;
  if (shell_script_ && line.substr(0, 1) == "#") {
    message = "a # comment is not a statement " + at_run_time + std::string(kCommentHint);
  } else if (line.substr(0, 2) == "::" || upper.view() == "REM") {
    message = "a " + std::string(line.substr(0, 2) == "::" ? "::" : "REM") +
              " comment is not a statement " + at_run_time + std::string(kCommentHint);
  } else if (std::string_view known =
                 ClosestWord(FirstWord(line), {"CLEA", "QUIT", "MENU", "SET"}, 1);
             !known.empty()) {
    // One edit or swap, so that a shell's `qlix` or `exit` is no QUIT.
    message += "; did you mean " + std::string(known) + "?";
  }
  Report(FindingCode::kNotAStatement, 0, message);
}

void ScriptChecker::ReportUnknownSetting(std::string_view line) {
  std::string message = Quoted(line) + " names no setting " + std::string(kSyntaxErrorAtRunTime);
  std::string_view word = FirstWord(line.substr(3));
  std::string_view known =
      ClosestWord(word, {"COLOR", "ICOLOR", "CURSOR", "SCREENIO", "DEFAULT", "TIMEOUT"});
  if (!known.empty()) message += "; did you mean " + std::string(known) + "?";
  Report(FindingCode::kNoSuchSetting,
         word.empty() ? 0 : static_cast<uint16_t>(word.data() - line.data()), message);
}

void ScriptChecker::CheckSettingNumber(std::string_view line, SettingRange range) {
  const NumberExtent& extent = decision_.setting_extent;
  int32_t value = decision_.setting;
  std::string_view operand =
      TrimLeft(line.substr(std::min<std::size_t>(extent.start, line.size())));
  if (operand.empty()) return;  // SET COLOR TO alone, or no operand: decided as such
  // COLOR in a batch file takes two hexadecimal digits: 1F is 31 there.
  auto tell = [&](std::optional<LineFinding> f) {
    if (range == SettingRange::kColour && operand.size() <= 2 &&
        std::all_of(operand.begin(), operand.end(), [](char c) { return std::isxdigit(c); }) &&
        std::any_of(operand.begin(), operand.end(), [](char c) { return std::isalpha(c); }))
      f->text += " (as a batch file's COLOR this would be " +
                 std::to_string(std::stoi(std::string(operand), nullptr, 16)) + ")";
    Report(f);
  };
  if (auto f = CheckNumber({line, true, ""}, extent, value)) return tell(f);
  if (auto f = CheckAfterSetting(line, extent, value)) return tell(f);
  auto at = static_cast<uint16_t>(operand.data() - line.data());
  if (range == SettingRange::kColour && (value < 0 || value > 255))
    Report(FindingCode::kNoColour, at,
           std::to_string(value) + " is no colour (0-255): it is taken as " +
               std::to_string(value & 0xFF));
  if (range == SettingRange::kTimeout && value > kLongestTimeoutSeconds)
    Report(FindingCode::kTimeoutOverADay, at,
           std::to_string(value) + " is more than a day: the timeout is " +
               std::to_string(kLongestTimeoutSeconds) + " seconds");
}

void CheckScript(ByteSource& script, std::string_view name, const FindingSink& sink,
                 const CodePageTable& code_page, bool whole_file_directives) {
  Suppressions suppressions(sink, whole_file_directives);
  // Off the stack: its scratch screen alone is 16 KiB.
  std::make_unique<ScriptChecker>(script, name, suppressions, code_page)->Run();
  script.Close();  // read only; a failure to close changes no finding
  suppressions.Flush();
}

// --- Menus ------------------------------------------------------------------

void ScriptChecker::CheckPrompt(int refused) {
  const LineDecision& d = decision_;
  if (refused && made_at_run_time_) return;  // what the shell makes decides
  if (refused) {  // the run's own prompt list refused it: the run ends here
    Report(FindingCode::kPromptRefused, 0,
           refused == kErrorPromptAreaFull
               ? "more prompts than the prompt area holds (run-time error 271)"
               : "the prompt cannot be made (run-time error " + std::to_string(refused) + ")");
    run_ends_ = true;
    return;
  }
  std::string_view text = TrimLeft(d.text.view());
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty())
    Report(FindingCode::kEmptyEntry, d.text_extent.delimiter,
           "the entry's text is empty or only blanks: an entry nobody can see");
  // The first-letter rule, as the menu compares it.
  char32_t initial = EntryInitial(d.text.view());
  const std::size_t blanks = d.text.view().find_first_not_of(' ');  // where the letter stands
  for (const PlacedPrompt& p : placed_)
    if (p.at.row == d.at.row && p.at.column == d.at.column) {
      Report(FindingCode::kSamePlace, 0,
             "a prompt at the same place as the prompt on line " + std::to_string(p.line));
      break;
    }
  // In a menu with a list letters find an entry; they never pick one.
  for (const PlacedPrompt& p : placed_)
    if (initial > ' ' && p.initial == initial && !scratch_.services().list) {
      Report(FindingCode::kSameInitial, static_cast<uint16_t>(d.text_extent.start + blanks),
             "this entry starts with the same letter as the entry on line " +
                 std::to_string(p.line) + ": that letter picks only the first of them");
      break;
    }
  placed_.push_back({d.at, reader_.line_number(), ColumnOf(0), initial,
                     static_cast<int>(CellCount(d.text.view())),
                     scratch_.services().standard_colour});
}

// At MENU: no prompt is a run-time error; a SET DEFAULT TO that names no
// entry of this menu starts it on entry 1.
void ScriptChecker::CheckMenu() {
  menu_reached_ = true;
  if (placed_.empty() && !made_at_run_time_)
    Report(FindingCode::kMenuWithoutPrompt, 0,
           "MENU without a prompt before it (run-time error 310)");
  const RunState& scratch = scratch_.services();
  bool alike = scratch.enhanced_colour == scratch.standard_colour;
  for (const PlacedPrompt& p : placed_) alike = alike || p.colour == scratch.enhanced_colour;
  if (alike && !placed_.empty())
    Report(FindingCode::kHighlightAlike, 0,
           "the highlighted entry looks like the others: SET ICOLOR TO " +
               std::to_string(scratch.enhanced_colour) + " is their colour too");
  auto count = static_cast<int>(placed_.size());
  if (default_line_ && !placed_.empty() && menu_.FirstChoice(count) != menu_.default_entry)
    Report(FindingCode::kDefaultNamesNoEntry, 0,
           "SET DEFAULT TO " + std::to_string(menu_.default_entry) + " on line " +
               std::to_string(default_line_) + " names no entry of this menu (it has " +
               std::to_string(count) + "): it starts on entry 1");
  if (countdown_line_ && menu_.timeout_seconds <= 0)
    Report(FindingCode::kCountdownNeverShows, 0,
           "no timeout runs at this MENU: the countdown never shows");
  if (countdown_line_ && menu_.timeout_seconds > 0) CheckCountdownWidth();
  if (scratch.list) {
    CheckListEntries();
  } else {
    CheckDigits();
  }
  if (snapshot_ && reader_.line_number() == stop_after_) return TakeSnapshot(true);
  CheckRest(reader_.line_number(), "MENU");
}

// The countdown shows its first # at the width of the timeout's number: a
// text that fits as written may not at a long timeout.
void ScriptChecker::CheckCountdownWidth() {
  const PlacedText& countdown = menu_.countdown;
  const int timeout = menu_.timeout_seconds;
  std::string shown = CountdownText(countdown.text.view(), timeout, timeout);
  int column = countdown.column, row = countdown.row;
  int written = column + static_cast<int>(CellCount(countdown.text.view()));
  int cells = static_cast<int>(CellCount(shown));
  if (column + cells <= kScreenColumns || written > kScreenColumns || row >= kScreenRows) return;
  std::size_t fits = OffsetAtCell(shown, static_cast<std::size_t>(kScreenColumns - column));
  std::string width = "at the timeout's width (" + std::to_string(timeout) +
                      " seconds: " + std::to_string(std::to_string(timeout).size()) +
                      " digits) the countdown " + Quoted(shown);
  if (row == kScreenRows - 1)
    Send(FindingCode::kMenuTextPastScreen, countdown_line_,
         width + " runs past the last cell of row 24: from " +
             CharacterName(CharacterAt(shown, fits)) + " on it is not shown");
  else
    Send(FindingCode::kTextWraps, countdown_line_,
         width + " runs past column 79: from " + CharacterName(CharacterAt(shown, fits)) +
             " on it goes on at row " + std::to_string(row + 1) + ", column 0");
}

void ScriptChecker::CheckList() {
  const LineDecision& d = decision_;
  RunState& scratch = scratch_.services();
  const bool had_list = scratch.list != nullptr;
  RunList(scratch, d);
  cursor_placed_ = true;
  CheckPlace(d.at, d.at_extent, {nullptr, "what is written next starts off the screen"});
  if (had_list)
    return Report(FindingCode::kSecondList, 0,
                  "a run has one list, declared on line " + std::to_string(list_line_) +
                      ": this LIST is taken as a cursor move");
  if (!scratch.list)
    return Report(FindingCode::kNoListWindow, 0,
                  "the list window needs 0 <= r1 <= r2 <= 24 and 0 <= c1 <= c2 <= 79: this "
                  "LIST is taken as a cursor move");
  list_line_ = reader_.line_number();
}

void ScriptChecker::CheckUnderTheWindow() {
  const LineDecision& d = decision_;
  const ListPage* page = scratch_.services().list.get();
  if (!page) return;
  int row = d.at.row & 0xFF, column = d.at.column & 0xFF;
  if (row <= page->window.last_row || row >= kScreenRows || !page->Holds(row, column)) return;
  for (const PlacedPrompt& p : placed_)
    if ((p.at.row & 0xFF) == row) return;  // beside an entry of the page: part of the list
  Report(FindingCode::kUnderTheWindow, 0,
         "row " + std::to_string(row) +
             " below the list's window inside its columns is in "
             "the list's page, not on the screen: it shows only when the list scrolls there "
             "(draw what stands under the window before the LIST line)");
}

void ScriptChecker::CheckListEntries() {
  const ListPage& page = *scratch_.services().list;
  bool any = false;
  for (const PlacedPrompt& p : placed_) {
    int row = p.at.row & 0xFF, column = p.at.column & 0xFF;
    any = any || page.Holds(row, column);
    if (row < page.window.first_row && column >= page.window.first_column &&
        column <= page.window.last_column)
      Send(FindingCode::kEntryAboveList, p.line,
           "the entry stands in the list's columns above its window (line " +
               std::to_string(list_line_) + "), so outside the list",
           p.column);
  }
  if (!any && !made_at_run_time_)  // what the shell makes may hold the entries
    Report(
        FindingCode::kEmptyList, 0,
        "the list declared on line " + std::to_string(list_line_) + " holds no entry of this menu");
}

void ScriptChecker::CheckTextShown() {
  std::string_view text = decision_.text.view();
  const TextExtent& extent = decision_.text_extent;
  std::size_t at = 0;
  Host host = host_.Expands() ? Host::kUnknown : host_.host();  // the shell expands those
  if (std::string_view variable = HostVariable(text, host, at); !variable.empty())
    Report(FindingCode::kShellVariable, static_cast<uint16_t>(extent.start + at),
           Quoted(variable) + " is shown as written: Qlix expands no variable");
  uint8_t colour = scratch_.services().standard_colour;
  int foreground = colour & 0x0F, background = (colour >> 4) & 0x07;
  if (foreground != background || invisible_told_ == colour) return;
  if (TrimLeft(text).empty()) return;  // blanks in the background's colour are a fill
  static constexpr const char* kNames[] = {"black", "blue",    "green", "cyan",
                                           "red",   "magenta", "brown", "light grey"};
  Report(FindingCode::kInvisibleText, static_cast<uint16_t>(extent.start),
         "the text is invisible: colour " + std::to_string(colour) + " is " + kNames[background] +
             " on " + kNames[background]);
  invisible_told_ = colour;
}

// A digit picks the entry of its number, unless an entry's text starts with
// it: then the first-letter rule takes it to that entry.
void ScriptChecker::CheckDigits() {
  for (std::size_t i = 0; i < placed_.size() && i < 9; ++i) {
    const char32_t digit = LetterKey(static_cast<char32_t>('1' + i));
    for (const PlacedPrompt& p : placed_) {
      if (p.initial != digit) continue;
      if (&p != &placed_[i])
        Send(FindingCode::kDigitPicksOther, placed_[i].line,
             "the digit " + std::to_string(i + 1) + " picks the entry on line " +
                 std::to_string(p.line) + ", whose text starts with it, not this entry",
             placed_[i].column);
      break;
    }
  }
}

// The lines after the end belong to the caller; a prompt there is never offered.
void ScriptChecker::CheckRest(uint64_t end_line, std::string_view end_name) {
  while (ReadLine()) {
    DecideLine(line_, decision_);
    std::string_view line = line_.text.view();
    // "@PROMPT $P$G" is a batch command; a prompt statement has a place.
    bool placed = HasDigit(line.substr(0, std::min<std::size_t>(line.size(), 4)));
    if (decision_.statement == Statement::kPrompt && placed)
      Report(FindingCode::kPromptAfterEnd, 0,
             "a PROMPT after the " + std::string(end_name) + " on line " +
                 std::to_string(end_line) + " is never offered");
  }
}

// --- Places, boxes and cursor moves ----------------------------------------

bool ScriptChecker::CheckUnusualPair(CoordinatePair pair, const PairExtent& e, bool second) {
  std::string_view line = line_.text.view();
  NumberReading row{line,
                    second || decision_.statement == Statement::kClearTo ||
                        decision_.statement == Statement::kBox,
                    "row"};
  NumberReading column = row;
  column.name = "column";
  auto no_second_corner = [&] {
    Report(FindingCode::kNoSecondCorner, static_cast<uint16_t>(e.row.start - 2),
           Quoted(line) + " has no second corner (row,column) after TO: it reads as " +
               std::to_string(pair.row) + "," + std::to_string(pair.column));
    return false;
  };
  if (second && !HasDigit(line.substr(e.row.start))) return no_second_corner();
  if (auto f = CheckNumber(row, e.row, pair.row)) return Report(f), true;
  // A '.', ';' or ':' after the row stands where the comma belongs: told below.
  bool separator_follows = e.row.end < line.size() &&
                           std::string_view(".;:").find(line[e.row.end]) != std::string_view::npos;
  if (auto f = CheckAfterCoordinate(row, e.row, pair.row); f && !separator_follows)
    return Report(f), true;
  std::size_t next = SkipBlanks(line, e.row.end);
  if (e.comma == next) {
    if (auto f = CheckNumber(column, e.column, pair.column)) return Report(f), true;
    Report(CheckAfterCoordinate(column, e.column, pair.column));
    return true;
  }
  std::string reads = ": the column reads as " + std::to_string(pair.column);
  char c = next < line.size() ? line[next] : '\0';
  auto at = static_cast<uint16_t>(next < line.size() ? next : e.row.end);
  if (c == '.' || c == ';' || c == ':') {
    Report(FindingCode::kNoComma, at,
           CharacterName(std::string_view(&c, 1)) + " after the row is no comma" + reads);
  } else if (IsDigit(c)) {
    Report(FindingCode::kNoComma, at,
           "the row and the column are not separated by a comma" + reads);
  } else if (!second) {
    Report(FindingCode::kNoComma, at, "no comma after the row" + reads);
  } else {
    return no_second_corner();
  }
  return true;
}

// A place is taken modulo 256; the outcome says what the run does with one
// that lies off the screen. Most lines have no finding: the message is made
// only for one.
void ScriptChecker::CheckOne(int value, NumberExtent extent, int size, std::string_view what,
                             std::string_view range, PlaceOutcome outcome) {
  int taken = value & 0xFF;
  if (taken < size && taken == value) return;
  std::string_view line = line_.text.view();
  auto at = static_cast<uint16_t>(SkipBlanks(line, extent.start, false));
  std::string name = std::string(what) + " " + std::to_string(value);
  if (taken >= size)
    Report(FindingCode::kOffTheScreen, at,
           name + " is off the screen (" + std::string(range) + "): " +
               (outcome.write ? WhatShows(*outcome.write) : std::string(outcome.otherwise)));
  else
    Report(FindingCode::kModulo256, at, name + " is taken modulo 256, as " + std::to_string(taken));
}

void ScriptChecker::CheckPlaceOffScreen(CoordinatePair pair, const PairExtent& e,
                                        PlaceOutcome outcome) {
  CheckOne(pair.row, e.row, kScreenRows, "row", "rows 0-24", outcome);
  CheckOne(pair.column, e.comma == kNoOffset ? e.row : e.column, kScreenColumns, "column",
           "columns 0-79", outcome);
}

void ScriptChecker::CheckPositioned(std::string_view line) {
  const LineDecision& d = decision_;
  CheckPair(d.at, d.at_extent, false);
  // Only a SAY or CLEAR TO line can be a PROMPT whose text holds their word.
  WrittenWord written = d.statement == Statement::kBox || d.statement == Statement::kPosition
                            ? WrittenWord{}
                            : WordAfterPlace(line, d.at_extent);
  // A text statement's word after the place, yet the line is another statement.
  bool other_word = false;
  for (const PositionedWord& w : kPositionedWords)
    if (w.takes_text && written.word == TrimTrailingBlanks(w.word))
      other_word = w.statement != d.statement;
  if (other_word) return ReportTakenAsOther(line, written);
  switch (d.statement) {
    case Statement::kSay:
    case Statement::kPrompt: return CheckSayOrPrompt(line, written);
    case Statement::kCountdown:
    case Statement::kMessage: return CheckMenuText(line, written);
    case Statement::kClearTo:
    case Statement::kBox: return CheckCorners(line);
    case Statement::kList: return CheckList();
    case Statement::kPosition: return CheckCursorMove(line);
    // Not an @ statement: never checked here.
    case Statement::kTextAtCursor:
    case Statement::kTextOnNewLine:
    case Statement::kMenu:
    case Statement::kColourToStart:
    case Statement::kColour:
    case Statement::kEnhancedColour:
    case Statement::kCursorOff:
    case Statement::kCursorOn:
    case Statement::kOutputBios:
    case Statement::kOutputDos:
    case Statement::kOutputDirect:
    case Statement::kTimeout:
    case Statement::kDefault:
    case Statement::kQuit:
    case Statement::kClearScreen:
    case Statement::kComment:
    case Statement::kBlank:
    case Statement::kUnknownSetting:
    case Statement::kSyntaxError: break;
  }
}

namespace {

// What an @ statement does, as a finding says it.
constexpr std::string_view WhatItDoes(Statement statement) {
  switch (statement) {
    case Statement::kSay: return "shows the text";
    case Statement::kClearTo: return "clears a region";
    case Statement::kPrompt: return "makes a menu entry";
    case Statement::kCountdown: return "places the menu's countdown";
    case Statement::kMessage: return "gives the entry before it a message";
    case Statement::kBox: return "draws a box";
    case Statement::kList: return "declares the list window";
    default: return {};  // no @ statement of a word
  }
}

// What a line loses that holds a text statement's word but is another.
constexpr std::string_view WhatItDoesNot(Statement meant) {
  switch (meant) {
    case Statement::kPrompt: return "makes no menu entry";
    case Statement::kCountdown: return "keeps no countdown";
    case Statement::kMessage: return "gives no entry a message";
    case Statement::kSay: return "shows no text";
    default: return {};  // no text statement's word
  }
}

// Every statement of the words' table has its words here.
constexpr bool EveryStatementIsWorded() {
  for (const PositionedWord& w : kPositionedWords)
    if (WhatItDoes(w.statement).empty() || (w.takes_text && WhatItDoesNot(w.statement).empty()))
      return false;
  return true;
}
static_assert(EveryStatementIsWorded(), "a statement in kPositionedWords lacks its words");

}  // namespace

// The words are looked for anywhere in the line, before PROMPT, COUNTDOWN and
// MESSAGE: a line whose text holds one of them is another statement.
void ScriptChecker::ReportTakenAsOther(std::string_view line, const WrittenWord& written) {
  const LineDecision& d = decision_;
  std::string_view found = WordOf(d.statement);
  std::size_t at = FindPosition(found, line), query = FindPosition("??", line);
  if (d.statement == Statement::kSay && (!at || (query && query < at))) found = "??", at = query;
  Statement meant = d.statement;  // the statement of the word after the place
  for (const PositionedWord& w : kPositionedWords)
    if (written.word == TrimTrailingBlanks(w.word)) meant = w.statement;
  std::string lost(WhatItDoesNot(meant));
  std::string taken =
      std::string(TrimTrailingBlanks(found == "??" ? "SAY " : WordOf(d.statement))) + ": it " +
      std::string(WhatItDoes(d.statement)) + (d.statement == Statement::kSay ? " but " : " and ") +
      lost;
  // The decision found the word, so it stands in the line; the finding points at it.
  Report(FindingCode::kTakenAsOther, at ? static_cast<uint16_t>(at - 1) : kNoOffset,
         "the line holds " + Quoted(TrimTrailingBlanks(found)) + ", so it is taken as a " + taken);
  if (d.statement == Statement::kSay)
    RunSay(scratch_.services(), d);  // the text is written all the same
  if (d.statement == Statement::kPrompt) return CheckSayOrPrompt(line, written);
  cursor_placed_ = cursor_placed_ || d.statement == Statement::kSay;
}

// A countdown or a message: its place and text read as a SAY's, its cells
// drawn only while the menu runs, over nothing that the menu redraws.
void ScriptChecker::CheckMenuText(std::string_view line, const WrittenWord& written) {
  const LineDecision& d = decision_;
  RunState& scratch = scratch_.services();
  bool countdown = d.statement == Statement::kCountdown;
  RunPosition(scratch, d);  // the statement's own first step: the text starts there
  WriteTrace trace = scratch_.Trace(d.text.view(), [&] {
    if (countdown) return void(RunCountdown(scratch, d, menu_));
    RunMessage(scratch, d);
  });
  cursor_placed_ = true;
  CheckPlace(d.at, d.at_extent, {&trace, {}});
  CheckText(line, written);
  CheckTextShown();
  if (!countdown && placed_.empty())
    Report(FindingCode::kMessageWithoutEntry, 0,
           "a MESSAGE before any PROMPT belongs to no entry: it shows nothing");
  if (!countdown && !placed_.empty()) {
    PlacedPrompt& entry = placed_.back();
    if (entry.message_line)
      Report(FindingCode::kSecondMessage, 0,
             "a second MESSAGE for the entry on line " + std::to_string(entry.line) +
                 ": it replaces the one on line " + std::to_string(entry.message_line));
    entry.message_line = reader_.line_number();
  }
  if (countdown) countdown_line_ = reader_.line_number();
  int row = d.at.row & 0xFF, first = d.at.column & 0xFF;
  int last = first + static_cast<int>(CellCount(d.text.view())) - 1;
  for (const PlacedPrompt& p : placed_)
    if (p.at.row == row && p.at.column <= last && p.at.column + p.length - 1 >= first) {
      Report(FindingCode::kTextOverEntry, 0,
             std::string(countdown ? "the countdown" : "the message") +
                 " runs over the entry on line " + std::to_string(p.line) +
                 ": the entry's redraws and the text take turns in its cells");
      break;
    }
  // The menu draws the text into the cells without scrolling: what passes
  // the last cell of row 24 is not shown.
  if (trace.scrolls == 0) return CheckWrite(trace, true);
  std::size_t cells = static_cast<std::size_t>(
      (kScreenRows - 1 - trace.start.row) * kScreenColumns + kScreenColumns - trace.start.column);
  std::size_t fits = OffsetAtCell(d.text.view(), cells);  // the bytes of the characters that fit
  if (fits < d.text.size())
    Report(FindingCode::kMenuTextPastScreen, static_cast<uint16_t>(d.text_extent.start + fits),
           "the text runs past the last cell of row 24: from " +
               CharacterName(CharacterAt(d.text.view(), fits)) + " on it is not shown");
}

void ScriptChecker::CheckSayOrPrompt(std::string_view line, const WrittenWord& written) {
  const LineDecision& d = decision_;
  RunState& scratch = scratch_.services();
  RunPosition(scratch, d);  // the statement's own first step: the text starts there
  cursor_placed_ = true;
  int refused = 0;  // the run-time error of a prompt the run refuses
  WriteTrace trace = scratch_.Trace(d.text.view(), [&] {
    if (d.statement == Statement::kSay) return void(RunSay(scratch, d));
    try {
      RunPromptStatement(scratch, d);
    } catch (const RuntimeError& error) {
      refused = error.number;
    }
  });
  CheckPlace(d.at, d.at_extent, {&trace, {}});
  if (d.statement == Statement::kSay) CheckUnderTheWindow();
  if (const ListPage* page = scratch.list.get(); page && InListPage(d.at)) {
    int last = (d.at.column & 0xFF) + static_cast<int>(CellCount(d.text.view())) - 1;
    if (last > page->window.last_column)
      Report(FindingCode::kTextPastList, d.text_extent.start,
             "the text runs past the list's last column (" +
                 std::to_string(page->window.last_column) + "): the rest is cut");
  }
  CheckText(line, written);
  CheckTextShown();
  if (d.statement == Statement::kPrompt) CheckPrompt(refused);
  if (!run_ends_) CheckWrite(trace, true);
}

void ScriptChecker::CheckCorners(std::string_view line) {
  const LineDecision& d = decision_;
  bool box = d.statement == Statement::kBox;
  PlaceOutcome outcome{nullptr, box ? "only what lies on the screen is drawn"
                                    : "only what lies on the screen is cleared"};
  CheckUnderTheWindow();
  if (snapshot_) {  // drawn only for a screen that is shown: the checks read no cells
    if (box)
      RunBox(scratch_.services(), d);
    else
      RunClearTo(scratch_.services(), d);
  }
  CheckPlace(d.at, d.at_extent, outcome);
  if (!CheckPair(d.to, d.to_extent, true)) return;
  CheckPlace(d.to, d.to_extent, outcome);
  if (!box) return;
  CheckBoxCorners();
  if (d.double_lines) return;
  std::string_view word = FirstWord(line.substr(ReadingEnd(d.to_extent)));
  if (word.empty()) return;
  Line upper;
  UpperCase(word, upper);
  std::string message = Quoted(upper.view()) + " after the box's corners is ignored";
  if (!ClosestWord(word, {"DOUBLE"}).empty()) message += "; did you mean DOUBLE?";
  Report(FindingCode::kAfterBoxCorners, static_cast<uint16_t>(word.data() - line.data()), message);
}

// An @ line with more than a place after it is none of the placed statements.
void ScriptChecker::CheckCursorMove(std::string_view line) {
  const LineDecision& d = decision_;
  RunPosition(scratch_.services(), d);
  cursor_placed_ = true;
  CheckPlace(d.at, d.at_extent, {nullptr, "what is written next starts off the screen"});
  std::string_view rest =
      TrimLeft(line.substr(std::min<std::size_t>(ReadingEnd(d.at_extent), line.size())));
  if (rest.starts_with(',')) rest = TrimLeft(rest.substr(1));  // "@ r,c," is a cursor move too
  if (rest.empty()) return;
  std::string message = Quoted(line) + " is taken as a cursor move";
  std::string_view word = FirstWord(rest);
  // The first word of each @ statement's word, and the word it begins.
  std::array<std::string_view, std::size(kPositionedWords)> firsts;
  for (std::size_t i = 0; i < firsts.size(); ++i)
    firsts[i] = kPositionedWords[i].word.substr(0, kPositionedWords[i].word.find(' '));
  std::string_view known = word.empty() ? std::string_view() : ClosestWord(word, firsts);
  for (const PositionedWord& w : kPositionedWords)
    if (!known.empty() && w.word.starts_with(known) && w.word.size() > known.size() + 1)
      known = w.word;  // CLEAR: CLEAR TO
  if (!known.empty())
    message += "; did you mean " + std::string(known) + "? (words in @ lines are capitals)";
  Report(FindingCode::kCursorMoveWord, static_cast<uint16_t>(rest.data() - line.data()), message);
}

// A box whose second corner lies above or left of the first folds its
// frame; a line drawn backwards draws nothing.
void ScriptChecker::CheckBoxCorners() {
  const LineDecision& d = decision_;
  auto at = static_cast<uint16_t>(d.to_extent.row.start - 2);  // the TO
  if (d.at.row == d.to.row || d.at.column == d.to.column) {
    if ((d.at.row == d.to.row && d.to.column < d.at.column) ||
        (d.at.row != d.to.row && d.to.row < d.at.row))
      Report(FindingCode::kLineBackwards, at,
             "the line runs backwards: it draws nothing (write the smaller place first)");
  } else if (d.to.row < d.at.row || d.to.column < d.at.column) {
    Report(FindingCode::kFrameFolded, at,
           "the second corner is above or left of the first: the frame is drawn folded");
  }
}

// --- Texts ------------------------------------------------------------------

// The text as the run reads it: between the first occurrence of the line's
// last character and the end.
void ScriptChecker::CheckText(std::string_view line, const WrittenWord& written) {
  const TextExtent& text = decision_.text_extent;
  std::size_t from = std::min(line.size(), AfterStatementWord(line, decision_.statement, written));
  std::size_t opener = SkipBlanks(line, from);
  if (opener == line.size()) return;  // no text at all: a plain new line or nothing
  auto at = static_cast<uint16_t>(opener);
  auto reads_as = [&] { return Quoted(decision_.text.view()); };
  std::string_view last = line.substr(LastCharacterOffset(line));
  std::string_view opening = CharacterAt(line, opener);
  // A text left open that goes on past a && lost its end to the comment.
  std::size_t comment = opening != last ? FindPosition("&&", converted_) : 0;
  if (comment > lead_ + opener + 1) {
    std::string_view after = TrimTrailingBlanks(converted_.substr(comment + 1));
    if (after.ends_with(opening))
      return Report(FindingCode::kCommentInText, static_cast<uint16_t>(comment - 1 - lead_),
                    "'&&' starts a comment even inside a text: the line ends before it and the "
                    "text reads as " +
                        reads_as());
  }
  if (opener + opening.size() == line.size()) {
    Report(FindingCode::kTextNotClosed, at,
           "the text has no closing " + ShownCharacters(opening) + ": it reads as " + reads_as());
  } else if (opening != last) {
    // A comment or a tab after the closing quote: the line's last character
    // is the delimiter, whatever opens the text.
    std::string name = CharacterName(last);
    Report(FindingCode::kOtherDelimiter, static_cast<uint16_t>(LastCharacterOffset(line)),
           "the line ends in " + name + ", not in the " + ShownCharacters(opening) +
               " that opens the text: " + name + " became the delimiter and the text reads as " +
               reads_as());
  } else if (text.delimiter < opener) {
    Report(FindingCode::kDelimiterBeforeText, text.delimiter,
           "the delimiter " + CharacterName(last) +
               " (the line's last character) first stands before the text: the text reads as " +
               reads_as());
  } else if (text.cut) {
    std::string_view from_start = line.substr(std::min<std::size_t>(text.start, line.size()));
    Report(FindingCode::kTextCut,
           static_cast<uint16_t>(text.start +
                                 FirstCharacters(from_start, kDelimitedTextCapacity).size()),
           "the text is cut at 80 characters");
  }
}

std::string WhatShows(const WriteTrace& trace) {
  if (trace.first_shown < 0) return "nothing of the text shows";
  std::string lost = trace.lost == 1
                         ? "its first character is lost"
                         : "its first " + std::to_string(trace.lost) + " characters are lost";
  return lost + " and the rest shows from row " + std::to_string(trace.first_place.row) +
         ", column " + std::to_string(trace.first_place.column);
}

// A write from a place that the line names was judged with that place; one
// at the cursor is judged where the cursor is known.
void ScriptChecker::CheckUnusualWrite(const WriteTrace& trace, bool placed_by_line) {
  if (trace.StartsOnScreen()) {
    CheckWrap(trace);
  } else if (!placed_by_line && cursor_placed_ &&
             !InListPage({static_cast<int16_t>(trace.start.row),
                          static_cast<int16_t>(trace.start.column)})) {
    Report(FindingCode::kCursorOffScreen, decision_.text_extent.start,
           "the cursor is off the screen (row " + std::to_string(trace.start.row) + ", column " +
               std::to_string(trace.start.column) + "): " + WhatShows(trace));
  }
}

void ScriptChecker::CheckWrap(const WriteTrace& trace) {
  if (!cursor_placed_ || (trace.wrapped < 0 && trace.scrolls == 0)) return;
  std::string_view text = decision_.text.view();
  std::string rows = trace.scrolls == 1 ? "a row" : std::to_string(trace.scrolls) + " rows";
  // An entry scrolls the screen once, when it is written; the menu's redraws never scroll.
  if (decision_.statement == Statement::kPrompt) rows += " when the entry is first written";
  if (trace.wrapped >= 0) {
    std::string from = "from " +
                       CharacterName(CharacterAt(text, static_cast<std::size_t>(trace.wrapped))) +
                       " on it goes on at row " + std::to_string(trace.wrap_place.row) +
                       ", column " + std::to_string(trace.wrap_place.column);
    auto at = static_cast<uint16_t>(decision_.text_extent.start + trace.wrapped);
    if (trace.scrolls == 0)
      Report(FindingCode::kTextWraps, at, "the text runs past column 79: " + from);
    else
      Report(
          FindingCode::kTextScrolls, at,
          "the text runs past column 79 of row 24: the screen scrolls up " + rows + " and " + from);
  } else if (trace.scrolls > 0) {
    Report(FindingCode::kTextScrolls,
           static_cast<uint16_t>(decision_.text_extent.start +
                                 LastCharacterOffset(decision_.text.view())),
           "the text fills the last cell of row 24: the screen scrolls up " + rows);
  }
}

}  // namespace qlix
