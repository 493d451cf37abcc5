#include "checker/checker.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "checker/finding_text.h"
#include "checker/script_checker.h"
#include "checker/spelling.h"
#include "interpreter/interpreter.h"
#include "services/screen_services.h"
#include "vocabulary/code_page.h"

namespace qlix {
namespace {

constexpr std::string_view kSyntaxErrorAtRunTime =
    "(a syntax error at run time: bell, message, waits for a key)";

}  // namespace

uint64_t ScriptChecker::ColumnOf(uint16_t offset) const {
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

bool ScriptChecker::ReadLine() {
  if (reader_.AtEnd() || !reader_.ReadLine(converted_)) return false;
  lead_ = converted_.size() - TrimLeft(converted_).size();
  Normalise(converted_, line_);
  return true;
}

bool ScriptChecker::FindStartLine() {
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

void ScriptChecker::Run() {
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

// Each statement whose effect the check reads (the cursor, the output path,
// the prompts, the menu's settings) is run on the scratch services with the
// interpreter's own function, beside its checks. Boxes and CLEAR TO change
// only cells, which the check never reads: drawing them would cost a tenth
// of a check of a long script and change no finding. MENU is never run (it
// reads keys); the syntax error's report is, since its message moves the
// cursor and the scratch console answers its key wait at once.
bool ScriptChecker::CheckReachedLine() {
  DecideLine(line_, decision_);
  std::string_view line = line_.text.view();
  const LineDecision& d = decision_;
  Services& scratch = scratch_.services();
  auto colour = static_cast<uint8_t>(d.setting);
  switch (d.statement) {
    case Statement::kSyntaxError:
      ReportNoStatement(line);
      ReportSyntaxError(scratch, reader_.line_number());  // its message moves the cursor
      return true;
    case Statement::kUnknownSetting:
      ReportUnknownSetting(line);
      ReportSyntaxError(scratch, reader_.line_number());
      return true;
    case Statement::kTextOnNewLine: NewLine(scratch); [[fallthrough]];
    case Statement::kTextAtCursor:
      CheckText(line, {});
      CheckWrite(scratch_.Trace(d.text.view(), [&] { RunTextStatement(scratch, d, false); }), false);
      return true;
    case Statement::kSay:
    case Statement::kClearTo:
    case Statement::kPrompt:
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
    case Statement::kColourToStart: SetStandardColour(scratch, start_colour_); return true;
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
    message = "a " + std::string(line.substr(0, 2) == "::" ? "::" : "REM") + " comment is not a statement " +
              at_run_time + std::string(kCommentHint);
  } else if (std::string_view known = ClosestWord(FirstWord(line), {"CLEA", "QUIT", "MENU", "SET"}, 1);
             !known.empty()) {
    // One edit or swap, so that a shell's `qlix` or `exit` is no QUIT.
    message += "; did you mean " + std::string(known) + "?";
  }
  Report(Severity::kError, 0, message);
}

void ScriptChecker::ReportUnknownSetting(std::string_view line) {
  std::string message = Quoted(line) + " names no setting " + std::string(kSyntaxErrorAtRunTime);
  std::string_view word = FirstWord(line.substr(3));
  std::string_view known = ClosestWord(word, {"COLOR", "ICOLOR", "CURSOR", "SCREENIO", "DEFAULT", "TIMEOUT"});
  if (!known.empty()) message += "; did you mean " + std::string(known) + "?";
  Report(Severity::kError, word.empty() ? 0 : static_cast<uint16_t>(word.data() - line.data()), message);
}

void ScriptChecker::CheckSettingNumber(std::string_view line, SettingRange range) {
  const NumberExtent& extent = decision_.setting_extent;
  int32_t value = decision_.setting;
  std::string_view operand = TrimLeft(line.substr(std::min<std::size_t>(extent.start, line.size())));
  if (operand.empty()) return;  // SET COLOR TO alone, or no operand: decided as such
  if (auto f = CheckNumber({line, true, ""}, extent, value)) return Warning(f);
  if (auto f = CheckAfterSetting(line, extent, value)) return Warning(f);
  auto at = static_cast<uint16_t>(operand.data() - line.data());
  if (range == SettingRange::kColour && (value < 0 || value > 255))
    Warning(at, std::to_string(value) + " is no colour (0-255): it is taken as " + std::to_string(value & 0xFF));
  if (range == SettingRange::kTimeout && value > kLongestTimeoutSeconds)
    Warning(at, std::to_string(value) + " is more than a day: the timeout is " +
                    std::to_string(kLongestTimeoutSeconds) + " seconds");
}

void CheckScript(ByteSource& script, const FindingSink& sink) {
  ScriptChecker(script, sink).Run();
  script.Close();  // read only; a failure to close changes no finding
}

}  // namespace qlix
