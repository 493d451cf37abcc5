#include "checker/script_checker.h"

#include <algorithm>
#include <string>

#include "checker/line_scan.h"
#include "menu/menu_settings.h"
#include "services/prompt_list.h"
#include "vocabulary/runtime_error.h"

namespace qlix {

void ScriptChecker::CheckPrompt(int refused) {
  const LineDecision& d = decision_;
  if (refused) {  // the run's own prompt list refused it: the run ends here
    Report(Severity::kError, 0,
           refused == kErrorPromptAreaFull
               ? "more prompts than the prompt area holds (run-time error 271)"
               : "the prompt cannot be made (run-time error " + std::to_string(refused) + ")");
    run_ends_ = true;
    return;
  }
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
void ScriptChecker::CheckMenu() {
  menu_reached_ = true;
  if (placed_.empty()) Report(Severity::kError, 0, "MENU without a prompt before it (run-time error 310)");
  auto count = static_cast<int>(placed_.size());
  if (default_line_ && !placed_.empty() && menu_.FirstChoice(count) != menu_.default_entry)
    Warning(0, "SET DEFAULT TO " + std::to_string(menu_.default_entry) + " on line " + std::to_string(default_line_) +
                   " names no entry of this menu (it has " + std::to_string(count) + "): it starts on entry 1");
  CheckRest(reader_.line_number(), "MENU");
}

// The lines after the end belong to the caller; a prompt there is never offered.
void ScriptChecker::CheckRest(uint64_t end_line, std::string_view end_name) {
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

}  // namespace qlix
