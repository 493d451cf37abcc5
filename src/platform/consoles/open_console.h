// Picks the console for this process: the terminal when there is one,
// otherwise plain text on standard output, with keys from standard input
// unless the script itself comes from there (then the keyboard has ended);
// in the line mode the line console, which is the run's line device too.
#pragma once

#include <memory>
#include <string_view>

#include "services/console.h"
#include "services/line_device.h"
#include "vocabulary/code_page.h"

namespace qlix {

struct OpenedConsole {
  std::unique_ptr<Console> console;
  LineDevice* lines = nullptr;  // the console itself, in the line mode
  bool person = false;          // a terminal or console: a person answers, not a pipe
};

// On Windows text goes to byte streams in `code_page`, the scripts' own.
// With `test_keys` the keys come from a test, not from this console:
// standard input is never read, and the mode is the test's (the line mode
// only through QLIX_ACCESSIBLE), not the person's (ACCESSIBLE, TERM=dumb).
OpenedConsole OpenConsole(bool script_is_standard_input, bool test_keys,
                          const CodePageTable& code_page);

// What a run started here would get: "screen", "line" or "plain".
std::string_view ConsoleModeName();

}  // namespace qlix
