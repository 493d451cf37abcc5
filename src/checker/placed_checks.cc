/*
 * Judges the lines that name a place: first the coordinates as written, then what the statement
 * does from there. CheckPositioned is the way in; it reads the statement already settled in
 * decision_ and hands the line to the check for a text, for two corners or for a bare cursor move.
 * Texts and cursor moves are also run on the scratch screen, so that a later line that writes at
 * the cursor is judged from where the run would have left it. The first finding about a pair's
 * form ends that pair's check, while a place off the screen is told separately.
 */
#include "checker/script_checker.h"

#include <algorithm>
#include <string>

#include "checker/finding_text.h"
#include "checker/line_scan.h"
#include "checker/spelling.h"
#include "interpreter/interpreter.h"
#include "services/screen_services.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/screen.h"

namespace qlix {

// Returns false only when the second corner is missing, which makes CheckCorners stop; a malformed
// pair that still yields two numbers returns true, so its place is checked as well.
bool ScriptChecker::CheckUnusualPair(CoordinatePair pair, const PairExtent& e, bool second) {
  std::string_view line = line_.text.view();
  NumberReading row{line, second || decision_.statement == Statement::kClearTo ||
                              decision_.statement == Statement::kBox, "row"};
  NumberReading column = row;
  column.name = "column";
  auto no_second_corner = [&] {
    // The row's extent starts right behind TO, so two characters back is the T.
    Warning(static_cast<uint16_t>(e.row.start - 2), Quoted(line) + " has no second corner (row,column) after TO: it reads as " +
                                std::to_string(pair.row) + "," + std::to_string(pair.column));
    return false;
  };
  // Has to come before CheckNumber, which would call the absent row a number without digits
  // instead of naming the missing corner.
  if (second && !HasDigit(line.substr(e.row.start))) return no_second_corner();
  if (auto f = CheckNumber(row, e.row, pair.row)) return Warning(f), true;
  // A '.', ';' or ':' after the row stands where the comma belongs: told below.
  bool separator_follows = e.row.end < line.size() && std::string_view(".;:").find(line[e.row.end]) != std::string_view::npos;
  // In "@ 5.10" the '.' would be told here as an odd end of the row; it is left to the branch
  // below, which also says what the column reads as.
  if (auto f = CheckAfterCoordinate(row, e.row, pair.row); f && !separator_follows) return Warning(f), true;
  std::size_t next = SkipBlanks(line, e.row.end);
  // Only a comma that follows the row, blanks aside, separates the pair. In @ 5 SAY "a,b" the
  // comma belongs to the text, so the line goes on to the findings below.
  if (e.comma == next) {
    if (auto f = CheckNumber(column, e.column, pair.column)) return Warning(f), true;
    Warning(CheckAfterCoordinate(column, e.column, pair.column));
    return true;
  }
  std::string reads = ": the column reads as " + std::to_string(pair.column);
  char c = next < line.size() ? line[next] : '\0';
  // When nothing follows the row there is no character to point at, so the finding points at the
  // row's end.
  auto at = static_cast<uint16_t>(next < line.size() ? next : e.row.end);
  if (c == '.' || c == ';' || c == ':') {
    Warning(at, CharacterName(c) + " after the row is no comma" + reads);
  } else if (IsDigit(c)) {
    Warning(at, "the row and the column are not separated by a comma" + reads);
  } else if (!second) {
    Warning(at, "no comma after the row" + reads);
  } else {
    // A row stands after TO but no column, as in "TO 5 DOUBLE": that counts as no corner at all.
    return no_second_corner();
  }
  return true;
}

// A place is taken modulo 256; the outcome says what the run does with one
// that lies off the screen. Most lines have no finding: the message is made
// only for one.
void ScriptChecker::CheckOne(int value, NumberExtent extent, int size, std::string_view what, std::string_view range,
                       PlaceOutcome outcome) {
  // Row 300 becomes 44 and is off the screen; column 300 becomes 44 too, but that is a real
  // column, so only the modulo is told. A value of -1 becomes 255, off the screen either way.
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

void ScriptChecker::CheckPlaceOffScreen(CoordinatePair pair, const PairExtent& e, PlaceOutcome outcome) {
  CheckOne(pair.row, e.row, kScreenRows, "row", "rows 0-24", outcome);
  // Without a comma the column has no digits of its own to point at, so its finding points at the
  // row.
  CheckOne(pair.column, e.comma == kNoOffset ? e.row : e.column, kScreenColumns, "column", "columns 0-79", outcome);
}

void ScriptChecker::CheckPositioned(std::string_view line) {
  const LineDecision& d = decision_;
  CheckPair(d.at, d.at_extent, false);
  // Only a SAY or CLEAR TO line can be a PROMPT whose text holds their word.
  WrittenWord written = d.statement == Statement::kBox || d.statement == Statement::kPosition
                            ? WrittenWord{}
                            : WordAfterPlace(line, d.at_extent);
  // Ends the check here: the author meant a menu entry, so findings about the other statement's
  // text or corners would mislead.
  if (written.word == "PROMPT" && d.statement != Statement::kPrompt) return ReportPromptTakenAsOther(line);
  if (d.statement == Statement::kSay || d.statement == Statement::kPrompt) return CheckSayOrPrompt(line, written);
  if (d.statement == Statement::kClearTo || d.statement == Statement::kBox) return CheckCorners(line);
  CheckCursorMove(line);
}

// The words are looked for anywhere in the line, before PROMPT: a prompt
// whose text holds one of them is another statement.
void ScriptChecker::ReportPromptTakenAsOther(std::string_view line) {
  const LineDecision& d = decision_;
  std::string_view found = d.statement == Statement::kClearTo ? "CLEAR TO" : "SAY ";
  std::size_t at = FindPosition(found, line), query = FindPosition("??", line);
  if (d.statement == Statement::kSay && (!at || (query && query < at))) found = "??", at = query;
  std::string taken = d.statement == Statement::kSay ? "SAY: it shows the text but makes no menu entry"
                                                      : "CLEAR TO: it clears a region and makes no menu entry";
  Warning(static_cast<uint16_t>(at - 1), "the line holds " + Quoted(TrimRight(found)) +
                                             ", so it is taken as a " + taken);
  if (d.statement == Statement::kSay) RunSay(scratch_.services(), d);  // the text is written all the same
  cursor_placed_ = cursor_placed_ || d.statement == Statement::kSay;
}

void ScriptChecker::CheckSayOrPrompt(std::string_view line, const WrittenWord& written) {
  const LineDecision& d = decision_;
  Services& scratch = scratch_.services();
  // Must precede Trace, which takes the cursor as it stands for the start of the text.
  RunPosition(scratch, d);  // the statement's own first step: the text starts there
  cursor_placed_ = true;
  int refused = 0;  // the run-time error of a prompt the run refuses
  WriteTrace trace = scratch_.Trace(d.text.view(), [&] {
    if (d.statement == Statement::kSay) return void(RunSay(scratch, d));
    // A refused prompt throws; the number is kept so that CheckPrompt can report it and the check
    // itself goes on.
    try {
      RunPromptStatement(scratch, d);
    } catch (const RuntimeError& error) {
      refused = error.number;
    }
  });
  // Comes after the trace, because the message for a place off the screen tells which part of the
  // text still shows.
  CheckPlace(d.at, d.at_extent, {&trace, {}});
  CheckText(line, written);
  if (d.statement == Statement::kPrompt) CheckPrompt(refused);
  // CheckPrompt may have set run_ends_, and then the text is not judged. The true says that the
  // line named the place, so a start off the screen is not told twice.
  if (!run_ends_) CheckWrite(trace, true);
}

void ScriptChecker::CheckCorners(std::string_view line) {
  const LineDecision& d = decision_;
  bool box = d.statement == Statement::kBox;
  PlaceOutcome outcome{nullptr, box ? "only what lies on the screen is drawn" : "only what lies on the screen is cleared"};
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
  // The word is a view into the line, so the difference of the pointers is its offset; the
  // upper-cased copy would not give that.
  Warning(static_cast<uint16_t>(word.data() - line.data()), message);
}

// An @ line with more than a place after it is none of the placed statements.
void ScriptChecker::CheckCursorMove(std::string_view line) {
  const LineDecision& d = decision_;
  // Leaves the scratch cursor at this place for the text lines that follow.
  RunPosition(scratch_.services(), d);
  cursor_placed_ = true;
  CheckPlace(d.at, d.at_extent, {nullptr, "what is written next starts off the screen"});
  // The reading may stop beyond the line's end, where substr would throw, hence the limit.
  std::string_view rest = TrimLeft(line.substr(std::min<std::size_t>(ReadingEnd(d.at_extent), line.size())));
  if (rest.starts_with(',')) rest = TrimLeft(rest.substr(1));  // "@ r,c," is a cursor move too
  if (rest.empty()) return;
  std::string message = Quoted(line) + " is taken as a cursor move";
  std::string_view word = FirstWord(rest);
  std::string_view known = word.empty() ? std::string_view() : ClosestWord(word, {"SAY", "PROMPT", "CLEAR", "TO"});
  if (known == "CLEAR") known = "CLEAR TO";
  if (!known.empty()) message += "; did you mean " + std::string(known) + "? (words in @ lines are capitals)";
  Warning(static_cast<uint16_t>(rest.data() - line.data()), message);
}

// A box whose second corner lies above or left of the first folds its
// frame; a line drawn backwards draws nothing.
void ScriptChecker::CheckBoxCorners() {
  const LineDecision& d = decision_;
  auto at = static_cast<uint16_t>(d.to_extent.row.start - 2);  // the TO
  // Corners that share a row or a column make a line, not a frame. From 5,10 to 5,3 runs
  // backwards; two equal corners give no finding.
  if (d.at.row == d.to.row || d.at.column == d.to.column) {
    if ((d.at.row == d.to.row && d.to.column < d.at.column) || (d.at.row != d.to.row && d.to.row < d.at.row))
      Warning(at, "the line runs backwards: it draws nothing (write the smaller place first)");
  } else if (d.to.row < d.at.row || d.to.column < d.at.column) {
    Warning(at, "the second corner is above or left of the first: the frame is drawn folded");
  }
}

}  // namespace qlix
