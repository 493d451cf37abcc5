#include "checker/script_checker.h"

#include <string>

#include "checker/finding_text.h"
#include "checker/line_scan.h"
#include "vocabulary/text.h"

namespace qlix {

// The text as the run reads it: between the first occurrence of the line's
// last character and the end.
void ScriptChecker::CheckText(std::string_view line, const WrittenWord& written) {
  const TextExtent& text = decision_.text_extent;
  std::size_t from = std::min(line.size(), AfterStatementWord(line, decision_.statement, written));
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
void ScriptChecker::CheckUnusualWrite(const WriteTrace& trace, bool placed_by_line) {
  if (trace.StartsOnScreen()) {
    CheckWrap(trace);
  } else if (!placed_by_line && cursor_placed_) {
    Warning(decision_.text_extent.start, "the cursor is off the screen (row " + std::to_string(trace.start.row) +
                                             ", column " + std::to_string(trace.start.column) + "): " +
                                             WhatShows(trace));
  }
}

void ScriptChecker::CheckWrap(const WriteTrace& trace) {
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

}  // namespace qlix
