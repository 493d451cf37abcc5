// The statement loop and the statements: one function a statement, each
// run from the line's decision with what it uses.
#include "interpreter/interpreter.h"

#include <algorithm>

#include "menu/selection_loop.h"
#include "services/keyboard.h"
#include "services/list_services.h"
#include "services/prompt_services.h"
#include "services/screen_services.h"
#include "vocabulary/key_codes.h"

namespace qlix {

Outcome RunLine(Interpreter& in) {
  // The same decision is filled again for every line, and only the fields that its statement needs
  // are written. Others may keep values from an earlier line, so a case below must use only what
  // DecideLine sets for that statement.
  DecideLine(in.line, in.decision);
  RunState& s = in.services;
  const LineDecision& d = in.decision;
  // Worked out for every line but meaningful only for the two colour statements; a setting of 263
  // gives colour 7.
  auto colour = static_cast<uint8_t>(d.setting);  // a colour takes the low 8 bits
  switch (d.statement) {
    case Statement::kTextAtCursor: return RunTextStatement(s, d, false);
    case Statement::kTextOnNewLine: return RunTextStatement(s, d, true);
    case Statement::kSay: return RunSay(s, d);
    case Statement::kClearTo: return RunClearTo(s, d);
    case Statement::kPrompt: return RunPromptStatement(s, d);
    case Statement::kCountdown: return RunCountdown(s, d, in.menu);
    case Statement::kMessage: return RunMessage(s, d);
    case Statement::kList: return RunList(s, d);
    case Statement::kBox: return RunBox(s, d);
    case Statement::kPosition: return RunPosition(s, d);
    case Statement::kMenu: return RunMenuStatement(s, in.menu);
    case Statement::kColourToStart: return SetStandardColour(s, in.start_colour);
    case Statement::kColour: return SetStandardColour(s, colour);
    case Statement::kEnhancedColour: return SetEnhancedColour(s, colour);
    case Statement::kCursorOff: return SetCursorShown(s, false);
    case Statement::kCursorOn: return SetCursorShown(s, true);
    case Statement::kOutputBios: return SetOutput(s, OutputPath::kBios);
    case Statement::kOutputDos: return SetOutput(s, OutputPath::kDos);
    case Statement::kOutputDirect: return SetOutput(s, OutputPath::kDirect);
    case Statement::kTimeout: return SetTimeout(in.menu, d.setting);
    case Statement::kDefault: return SetDefault(in.menu, d.setting);
    // Exit code 0 differs from kGoOn, so this ends the run, while a plain Outcome{} goes on to the
    // next line.
    case Statement::kQuit: return Outcome{0};
    case Statement::kClearScreen: ClearScreen(s); return Outcome{};
    case Statement::kComment:
    case Statement::kBlank: return Outcome{};
    // An unknown SET is reported just like a line that is no statement at all.
    case Statement::kUnknownSetting:
    case Statement::kSyntaxError: return ReportSyntaxError(s, in.reader.line_number());
  }
  return Outcome{};
}

// Ends with the exit code of the first statement that gives one. A script that runs out of lines,
// or a read that yields none, ends with 0.
int RunStatements(Interpreter& in) {
  std::string_view raw;
  while (!in.reader.AtEnd()) {
    if (!in.reader.ReadLine(raw)) break;
    Normalise(raw, in.line);
    if (Outcome outcome = RunLine(in); outcome.Ends()) return outcome.exit_code;
  }
  return 0;
}

Outcome ReportSyntaxError(RunState& s, uint64_t line_number) {
  WriteText(s, "\x07");
  NewLine(s);
  WriteText(s, " Qlix syntax error at line:");
  WriteBlank(s);
  WriteNumber(s, line_number, 3);
  // The line mode says the message at the wait, and the screen's reading at
  // MENU leaves it out, so that it is not heard twice.
  if (s.lines) {
    ShowScreen(s);
    s.lines->SayKeyWait();
  }
  // Waits until a key is pressed; which one does not matter, but a continue
  // after a stop is none.
  while (WaitForKey(s) == key::kContinued) {
  }
  // An error does not end the run: after the key the next line is run.
  return Outcome{};
}

// --- Text, places and boxes ----------------------------------------------

Outcome RunTextStatement(RunState& s, const LineDecision& d, bool new_line_first) {
  // The new line comes before the text, so a line with an empty text still moves down.
  if (new_line_first) NewLine(s);
  WriteText(s, d.text.view());
  return Outcome{};
}

Outcome RunSay(RunState& s, const LineDecision& d) {
  // WriteText is given no place and writes at the cursor, so the move must come first.
  MoveCursor(s, d.at.row, d.at.column);
  WriteText(s, d.text.view());
  return Outcome{};
}

Outcome RunClearTo(RunState& s, const LineDecision& d) {
  ClearRegion(s, d.at.row, d.at.column, d.to.row, d.to.column);
  return Outcome{};
}

Outcome RunBox(RunState& s, const LineDecision& d) {
  DrawBox(s, d.at.row, d.at.column, d.to.row, d.to.column, d.double_lines);
  return Outcome{};
}

Outcome RunList(RunState& s, const LineDecision& d) {
  MoveCursor(s, d.at.row, d.at.column);
  DeclareList(s, d.at.row, d.at.column, d.to.row, d.to.column);
  return Outcome{};
}

Outcome RunPosition(RunState& s, const LineDecision& d) {
  MoveCursor(s, d.at.row, d.at.column);
  return Outcome{};
}

// --- SET -------------------------------------------------------------------

Outcome SetStandardColour(RunState& s, uint8_t colour) {
  // A countdown or message placed later takes this colour; one placed earlier keeps the colour it
  // was stored with.
  s.standard_colour = colour;
  return Outcome{};
}

Outcome SetEnhancedColour(RunState& s, uint8_t colour) {
  s.enhanced_colour = colour;
  return Outcome{};
}

Outcome SetCursorShown(RunState& s, bool shown) {
  if (shown) {
    ShowCursor(s);
  } else {
    HideCursor(s);
  }
  return Outcome{};
}

Outcome SetOutput(RunState& s, OutputPath path) {
  SelectOutputPath(s, path);
  return Outcome{};
}

Outcome SetTimeout(MenuSettings& menu, int32_t seconds) {
  // -5 gives 0, which is off, and 100000 is brought down to the longest timeout. RunMenuStatement
  // applies the run's factor and minimum later, to a copy.
  menu.timeout_seconds = seconds <= 0 ? 0 : std::min(seconds, kLongestTimeoutSeconds);
  return Outcome{};
}

Outcome SetDefault(MenuSettings& menu, int32_t entry) {
  menu.default_entry = entry;
  return Outcome{};
}

// --- Menus -----------------------------------------------------------------

Outcome RunPromptStatement(RunState& s, const LineDecision& d) {
  MoveCursor(s, d.at.row, d.at.column);
  // AddPrompt gets only the text, so the prompt's place has to be set through the cursor
  // beforehand.
  AddPrompt(s, d.text.view());
  return Outcome{};
}

namespace {

// The text at the line's place in the standard colour of the moment.
PlacedText PlacedHere(const RunState& s, const LineDecision& d) {
  // The place is read from the cursor and not from `d.at`, so the callers must move the cursor
  // before they call this.
  PlacedText placed;
  placed.set = true;
  placed.row = s.screen.cursor_row;
  placed.column = s.screen.cursor_column;
  placed.colour = s.standard_colour;
  placed.text.Assign(d.text.view());
  return placed;
}

}  // namespace

Outcome RunCountdown(RunState& s, const LineDecision& d, MenuSettings& menu) {
  MoveCursor(s, d.at.row, d.at.column);
  menu.countdown = PlacedHere(s, d);
  // Remembers how often the screen had scrolled by now. If this is 2 and the count is 5 at MENU,
  // the countdown's row is adjusted for 3 scrolls.
  menu.countdown_scrolls = s.screen.scrolls;
  return Outcome{};
}

Outcome RunMessage(RunState& s, const LineDecision& d) {
  MoveCursor(s, d.at.row, d.at.column);
  // The message is stored with the prompt, not written here, and a second one for the same prompt
  // replaces the first. The test keeps the index from becoming -1 when no prompt is defined.
  if (s.prompts.count > 0) s.prompts.area[s.prompts.count - 1].message = PlacedHere(s, d);
  return Outcome{};
}

Outcome RunMenuStatement(RunState& s, const MenuSettings& menu) {
  // The minimum is applied after the factor, so scaling cannot bring the timeout below it. The
  // result is a copy, and the values that SET stored stay as they are.
  MenuSettings settings = menu.Scaled(s.timeout_factor).AtLeast(s.least_timeout_seconds);
  // The countdown moved up with the texts of the writes that scrolled since it was placed.
  settings.countdown.row =
      RowAfterScrolls(settings.countdown.row, s.screen.scrolls - menu.countdown_scrolls);
  int16_t choice = RunSelectionLoop(s, settings);
  // Follows the selection loop, so an earlier SET CURSOR OFF does not outlast the menu.
  ShowCursor(s);
  ResetColours(s);
  // The mask keeps the code within 0 to 255, so it can never equal kGoOn and MENU always ends the
  // run: a choice of 3 stays 3, and -1 becomes 255.
  return Outcome{choice & 0xFF};
}

}  // namespace qlix
