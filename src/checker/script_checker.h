// One check of a script: the reader, the line being checked and what the
// run has done so far on a screen in memory.
//
// Most lines have no finding, and a check must cost what a run does: each
// check takes the plain case inline (a pair read where it stands, a write
// that stays on its row) and only an unusual case goes out of line, where
// the message is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/checker.h"
#include "checker/host_script.h"
#include "checker/operand_reading.h"
#include "checker/scratch_screen.h"
#include "checker/suppressions.h"
#include "interpreter/line_decision.h"
#include "menu/menu_settings.h"
#include "script/script_reader.h"

namespace qlix {

// What the run shows of a write that starts off the screen.
std::string WhatShows(const WriteTrace& trace);

class ScriptChecker {
 public:
  // `name`: the file's name as it was looked up, which may say the host.
  // Lines that are not UTF-8 are read in `code_page`, as the run reads them.
  ScriptChecker(ByteSource& script, std::string_view name, Suppressions& suppressions,
                const CodePageTable& code_page)
      : reader_(script, code_page),
        sink_([&suppressions](const Finding& f) { suppressions.Add(f); }),
        suppressions_(suppressions),
        host_(name) {}
  void Run();
  // Stops after line `line`, leaving the screen as it stands in `out`.
  void StopAfter(uint64_t line, ScreenAfterLine& out) {
    stop_after_ = line;
    snapshot_ = &out;
  }

 private:
  using Severity = Finding::Severity;
  // A finding on the line being checked; its code says its severity.
  void Report(FindingCode code, uint16_t offset, std::string text) {
    Send(code, reader_.line_number(), std::move(text), offset == kNoOffset ? 0 : ColumnOf(offset));
  }
  void Report(const std::optional<LineFinding>& f) {
    if (f) Report(f->code, f->offset, f->text);
  }
  // A finding on any line, at a column of the file's line.
  void Send(FindingCode code, uint64_t line, std::string text, uint64_t column = 0) {
    const FindingKind& kind = KindOf(code);
    sink_({line, kind.severity, std::move(text), column, kind.id});
  }
  // The 1-based byte offset in the file's line of a place in the normalised line.
  uint64_t ColumnOf(uint16_t offset) const;
  bool ReadLine();

  bool FindStartLine();
  // The directives in a comment of the host's before the start line, and in
  // the comments of a line after it.
  void ReadHostComment(std::string_view line, uint64_t number);
  void ReadComments();
  // Checks one line that a run reaches; false when the run ends with it.
  bool CheckReachedLine();
  void ReportNoStatement(std::string_view line);
  void ReportUnknownSetting(std::string_view line);
  // `written`: the statement word of an @ line, after which its text is meant to start.
  void CheckText(std::string_view line, const WrittenWord& written);
  void CheckWrite(const WriteTrace& trace, bool placed_by_line) {
    if (!trace.StartsOnScreen() || trace.wrapped >= 0 || trace.scrolls > 0)
      CheckUnusualWrite(trace, placed_by_line);
  }
  void CheckUnusualWrite(const WriteTrace& trace, bool placed_by_line);
  void CheckWrap(const WriteTrace& trace);
  // The first pair of an @ line and, for boxes and CLEAR TO, the second;
  // false when the second pair is missing.
  bool CheckPair(CoordinatePair pair, const PairExtent& extent, bool second) {
    return PlainPair(line_.text.view(), extent) || CheckUnusualPair(pair, extent, second);
  }
  bool CheckUnusualPair(CoordinatePair pair, const PairExtent& extent, bool second);
  // `outcome` says what the run does with a place off the screen; for a
  // write, the trace tells it instead.
  struct PlaceOutcome {
    const WriteTrace* write = nullptr;
    std::string_view otherwise;
  };
  // A place in the list's page is where the run writes, off the screen or not.
  void CheckPlace(CoordinatePair pair, const PairExtent& extent, PlaceOutcome outcome) {
    if (!Screen::OnScreen(pair.row, pair.column) && !InListPage(pair))
      CheckPlaceOffScreen(pair, extent, outcome);
  }
  bool InListPage(CoordinatePair pair) const {
    const RunState& scratch = scratch_.services();
    return scratch.list && scratch.list->Holds(pair.row & 0xFF, pair.column & 0xFF);
  }
  void CheckList();
  void CheckCountdownWidth();
  // A text, a box or a clear below the list's window inside its columns,
  // on a row without an entry: it goes into the page, not onto the screen.
  void CheckUnderTheWindow();
  // At MENU: the list holds an entry, and none stands in its columns above it.
  void CheckListEntries();
  void CheckPlaceOffScreen(CoordinatePair pair, const PairExtent& extent, PlaceOutcome outcome);
  void CheckOne(int value, NumberExtent extent, int size, std::string_view what,
                std::string_view range, PlaceOutcome outcome);
  void CheckPositioned(std::string_view line);
  void CheckSayOrPrompt(std::string_view line, const WrittenWord& written);
  // A line whose author wrote PROMPT, COUNTDOWN or MESSAGE after the place,
  // which the run takes as another statement.
  void ReportTakenAsOther(std::string_view line, const WrittenWord& written);
  void CheckMenuText(std::string_view line, const WrittenWord& written);
  void CheckCorners(std::string_view line);
  void CheckCursorMove(std::string_view line);
  // `refused`: the run-time error with which the run's prompt list refused
  // the prompt, or 0.
  void CheckPrompt(int refused);
  void CheckBoxCorners();
  // What a SET line's number may be beyond a number: any, a colour (0-255),
  // or a timeout (up to a day; 0 or less turns it off).
  enum class SettingRange { kAny, kColour, kTimeout };
  void CheckSettingNumber(std::string_view line, SettingRange range);
  // What a text shows that its author may not mean: a host's variable
  // written as it stands, or a colour that hides it.
  void CheckTextShown();
  void CheckMenu();
  void CheckDigits();
  void CheckRest(uint64_t end_line, std::string_view end_name);

  ScriptReader reader_;
  std::string_view converted_;  // the line last read, before it is normalised
  std::size_t lead_ = 0;        // the blanks that normalising took off its start
  NormalisedLine line_;
  LineDecision decision_;
  FindingSink sink_;  // into the suppressions, which hand on what no comment silences
  Suppressions& suppressions_;
  ScratchScreen scratch_;
  bool shell_script_ = false;  // the first line starts with #!
  bool run_ends_ = false;      // a run-time error ends the run at this line
  bool menu_reached_ = false;
  bool cursor_placed_ =
      false;  // after CLEA or a placed statement; before, the cursor is the terminal's
  struct PlacedPrompt {
    CoordinatePair at;
    uint64_t line;
    uint64_t column;
    char32_t initial;           // as the first-letter rule reads it
    int length;                 // of its text, in cells
    uint8_t colour;             // that it was drawn in
    uint64_t message_line = 0;  // its MESSAGE, if any
  };
  std::vector<PlacedPrompt> placed_;
  uint64_t default_line_ = 0;  // the last SET DEFAULT TO, if any
  uint64_t list_line_ = 0;     // the LIST that made the list, if any
  uint64_t stop_after_ = 0;    // the line after which the screen is wanted, or 0
  ScreenAfterLine* snapshot_ = nullptr;
  // The screen as it stands, for the line asked for; on a MENU line with
  // the entry it starts on highlighted.
  void TakeSnapshot(bool at_menu);
  uint64_t countdown_line_ = 0;  // the last COUNTDOWN, if any
  HostScript host_;
  bool made_at_run_time_ = false;  // a line of the menu is a shell expansion
  int invisible_told_ = -1;        // the invisible colour last told of, until the colour changes
  MenuSettings menu_;              // what SET DEFAULT and SET TIMEOUT set, as the run keeps it
  const uint8_t start_colour_ = scratch_.services().standard_colour;
};

}  // namespace qlix
