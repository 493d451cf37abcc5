// qlix --check: reads a script as a run would, without running it, and
// reports the lines that would go wrong (errors) and those that the rules
// accept but that are almost always a mistake (warnings). Each line is
// classified by the interpreter's own decision of what it is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "vocabulary/byte_source.h"
#include "vocabulary/code_page.h"
#include "vocabulary/screen.h"

namespace qlix {

struct Finding {
  enum class Severity { kError, kWarning, kNote };
  uint64_t line = 0;  // the physical line number, from 1
  Severity severity = Severity::kError;
  std::string text;
  // The 1-based byte offset in the line as it stands in the file; 0 for a
  // finding with no place.
  uint64_t column = 0;
  std::string_view code;  // "Q203": the finding's kind, for good (finding_codes.h)
};

// The word of a severity in every report: error, warning or note.
constexpr std::string_view SeverityWord(Finding::Severity severity) {
  return severity == Finding::Severity::kError     ? "error"
         : severity == Finding::Severity::kWarning ? "warning"
                                                   : "note";
}

// Receives each finding as soon as it is found, so that nothing grows with
// the number of lines.
using FindingSink = std::function<void(const Finding&)>;

// Hands the findings for one script to `sink`, in line order; `name`, the
// file's name, may say whether it is a batch file or a shell script. Throws
// RuntimeError with the system's code when the script cannot be read.
// Lines that are not UTF-8 are read in `code_page`. The script's comments
// may silence findings (suppressions.h); `whole_file_directives` says that
// it may hold one that silences findings before it, so that the findings
// wait for the file's end: false only for a file known to hold none, whose
// findings then go out as they are found.
[[gnu::cold]] void CheckScript(ByteSource& script, std::string_view name, const FindingSink& sink,
                               const CodePageTable& code_page = Cp437Page(),
                               bool whole_file_directives = true);

// What the screen holds after one line of a script, as a run leaves it
// (boxes and CLEAR TO drawn too): for an editor that shows the layout.
struct ScreenAfterLine {
  bool reached = false;  // the line is one that a run reaches, after PROC
  Screen screen;
  uint8_t cursor_row = 0, cursor_column = 0;
  // On a MENU line: where the entry the menu starts on shows (row -1: none).
  Highlight first_entry;
};
// Runs the script's statements up to line `line` (1-based) on a screen in
// memory; `out` gets the screen after it.
[[gnu::cold]] void ReadScreenAfterLine(ByteSource& script, std::string_view name, uint64_t line,
                                       ScreenAfterLine& out,
                                       const CodePageTable& code_page = Cp437Page());

}  // namespace qlix
